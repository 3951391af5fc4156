# With clang, the Qt, jsoncpp and standard headers that nearly every file includes are compiled
# once, by lexorin_pch, and every C++ target of ours reuses the result. With gcc this measured
# slower, so it stays off there. Reuse needs the same language flags and definitions in every
# target: one whose flags differ (no Qt, or SDL's -pthread and _XOPEN_SOURCE) sets
# DISABLE_PRECOMPILE_HEADERS and compiles its headers itself.
option(LEXORIN_PCH "Precompile the common headers (clang only)" ON)
set(LEXORIN_PCH_ACTIVE OFF)
if(LEXORIN_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(LEXORIN_PCH_ACTIVE ON)
endif()

# Called once, after every target exists.
function(lexorin_precompile_headers)
    if(NOT LEXORIN_PCH_ACTIVE)
        return()
    endif()
    set(source ${CMAKE_BINARY_DIR}/lexorin_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Only compiles the precompiled headers.\n")
    add_library(lexorin_pch STATIC ${source})
    set_target_properties(lexorin_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(lexorin_pch PRIVATE Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::WebKit
        Qt5::WebKitWidgets PkgConfig::JSONCPP)
    lexorin_warnings(lexorin_pch)
    set(headers
        <algorithm> <functional> <memory> <vector> <json/json.h>
        <QByteArray> <QCoreApplication> <QDate> <QDebug> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
        <QObject> <QPointer> <QProcess> <QRegularExpression> <QSet> <QSharedPointer> <QString> <QStringList>
        <QTimer> <QUrl> <QVector>
        <QCursor> <QImage> <QKeyEvent> <QMouseEvent> <QPainter>
        <QApplication> <QPushButton> <QWidget>
        <QNetworkAccessManager> <QNetworkReply> <QNetworkRequest>
        <QWebElement> <QWebFrame> <QWebPage> <QWebView>)
    list(TRANSFORM headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
    list(TRANSFORM headers APPEND ">")
    target_precompile_headers(lexorin_pch PRIVATE ${headers})
    get_property(targets GLOBAL PROPERTY LEXORIN_OWN_TARGETS)
    foreach(target ${targets})
        get_target_property(disabled ${target} DISABLE_PRECOMPILE_HEADERS)
        if(NOT target STREQUAL "lexorin_pch" AND NOT disabled)
            target_precompile_headers(${target} REUSE_FROM lexorin_pch)
            get_target_property(sources ${target} SOURCES)
            list(FILTER sources INCLUDE REGEX "\\.c$")
            if(sources)
                set_source_files_properties(${sources} TARGET_DIRECTORY ${target}
                    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
            endif()
        endif()
    endforeach()
endfunction()
