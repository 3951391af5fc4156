# All program code lives in one static library; the program, the tools that need it,
# the tests and the benchmarks link it.
set(_layers app foundation shared/openaes dictionary offline result floating translation home)
set(_sources)
foreach(dir ${_layers})
    file(GLOB _found CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND _sources ${_found})
endforeach()
list(REMOVE_ITEM _sources ${CMAKE_SOURCE_DIR}/app/main.cpp)
file(GLOB _forms CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/forms/*.ui)

add_library(lexorin_core STATIC ${_sources} ${_forms})
target_include_directories(lexorin_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(lexorin_core PUBLIC
    Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::WebKit Qt5::WebKitWidgets
    PkgConfig::JSONCPP PkgConfig::SQLITE3 PkgConfig::SDL2 PkgConfig::SDL2MIXER PkgConfig::AMRNB)
lexorin_warnings(lexorin_core)

# Compiled-in resources. An object library, handed to every executable that links the
# core library, so that the linker cannot drop the resource initialisers.
file(GLOB _qrc CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.qrc)
add_library(lexorin_rc OBJECT ${_qrc})
target_link_libraries(lexorin_rc PRIVATE Qt5::Core)
target_sources(lexorin_core INTERFACE $<TARGET_OBJECTS:lexorin_rc>)
