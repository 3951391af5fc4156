# The program code is one library per layer; each links only the layers below it, so a
# file that uses a higher layer does not link, and the include check below stops an
# include line going up before anything compiles.
#
#   lexorin_app         app/ (the window, the delegate, the dictionary page, the search box)
#   lexorin_pages       result/ floating/ translation/ home/
#   lexorin_dictionary  dictionary/ + offline/
#   lexorin_foundation  foundation/ + shared/openaes/
#
# Each folder is globbed, so a new file lands in its folder's library; the pages' forms are
# listed in cmake/Layers.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

function(lexorin_glob out)
    set(found)
    foreach(dir ${ARGN})
        file(GLOB files CONFIGURE_DEPENDS
            ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c ${CMAKE_SOURCE_DIR}/${dir}/*.h)
        list(APPEND found ${files})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(lexorin_files out dir suffixes)
    set(found)
    foreach(name ${ARGN})
        foreach(suffix ${suffixes})
            if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/${name}${suffix})
                list(APPEND found ${CMAKE_SOURCE_DIR}/${dir}/${name}${suffix})
            endif()
        endforeach()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

lexorin_glob(_foundation foundation shared/openaes)
lexorin_glob(_dictionary dictionary offline)
lexorin_glob(_pages result floating translation home)
lexorin_files(_page_forms forms ".ui" ${LEXORIN_PAGE_FORMS})
lexorin_glob(_app app)
list(REMOVE_ITEM _app ${CMAKE_SOURCE_DIR}/app/main.cpp)
file(GLOB _app_forms CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/forms/*.ui)
list(REMOVE_ITEM _app_forms ${_page_forms})

# Runs in every build, before any layer compiles, and again whenever a source changes.
set(_layer_stamp ${CMAKE_BINARY_DIR}/layer-check.stamp)
add_custom_command(OUTPUT ${_layer_stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${_layer_stamp}
        -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake ${CMAKE_SOURCE_DIR}/cmake/Layers.cmake ${_foundation} ${_dictionary}
        ${_pages} ${_app} ${CMAKE_SOURCE_DIR}/app/main.cpp ${_page_forms} ${_app_forms}
    COMMENT "Checking that no include line goes up the layer map"
    VERBATIM)
add_custom_target(lexorin_layer_check DEPENDS ${_layer_stamp})

function(lexorin_layer name)
    cmake_parse_arguments(L "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${L_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_LINKS})
    add_dependencies(${name} lexorin_layer_check)
    lexorin_warnings(${name})
endfunction()

lexorin_layer(lexorin_foundation SOURCES ${_foundation}
    LINKS Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::X11Extras PkgConfig::JSONCPP PkgConfig::SQLITE3 PkgConfig::AMRNB
        PkgConfig::XCB ${CMAKE_DL_LIBS})
# The sound library is loaded by name when the first WAV plays, so nothing links it.
set(LEXORIN_SDL2_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0" CACHE STRING "The SDL2_mixer library that plays WAV")
target_compile_definitions(lexorin_foundation PRIVATE LEXORIN_SDL2_MIXER_LIBRARY="${LEXORIN_SDL2_MIXER_LIBRARY}")
target_include_directories(lexorin_foundation PRIVATE
    $<TARGET_PROPERTY:PkgConfig::SDL2MIXER,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:PkgConfig::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
lexorin_layer(lexorin_dictionary SOURCES ${_dictionary} LINKS lexorin_foundation)
lexorin_layer(lexorin_pages SOURCES ${_pages} ${_page_forms}
    LINKS lexorin_dictionary Qt5::Widgets Qt5::WebKit Qt5::WebKitWidgets)
lexorin_layer(lexorin_app SOURCES ${_app} ${_app_forms} LINKS lexorin_pages)

# Compiled-in resources. An object library, handed to every target that links a layer, so
# that the linker cannot drop the resource initialisers from an executable.
file(GLOB _qrc CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.qrc)
add_library(lexorin_rc OBJECT ${_qrc})
target_link_libraries(lexorin_rc PRIVATE Qt5::Core)
target_sources(lexorin_foundation INTERFACE $<TARGET_OBJECTS:lexorin_rc>)
