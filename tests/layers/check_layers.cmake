# cmake -DCHECK=.../CheckLayers.cmake -DWORK=<folder> -P check_layers.cmake
# Each case is a one-file tree: the file and its include line, and whether the check passes.
set(cases
    "result/Page.cpp|app/Lexorin.h|fail"
    "floating/Window.cpp|app/MainPage.h|fail"
    "home/Home.cpp|app/QueryWordBar.h|fail"
    "result/Page.cpp|foundation/SpeakerButton.h|pass"
    "home/Card.cpp|app/MsgBox.h|fail"
    "forms/HomepageDailysentence.ui|app/ClickLabel.h|fail"
    "forms/QueryResultPage.ui|app/QueryWordBar.h|fail"
    "foundation/SpeakerButton.cpp|app/MsgBox.h|fail"
    "app/MainPage.cpp|result/QueryResultPage.h|pass"
    "dictionary/DictionaryModelPronounciation.cpp|offline/OfflineEngine.h|fail"
    "dictionary/DictionaryModel.cpp|offline/OfflineEngine.h|pass"
    "offline/OfflineEngine.cpp|dictionary/DictionaryModelBaseInfo.h|pass"
    "offline/OfflineEngine.cpp|dictionary/DictionaryModel.h|fail"
    "foundation/Utilities.cpp|dictionary/Dictionary.h|fail"
    "shared/openaes/oaes.c|foundation/Utilities.h|pass")
set(index 0)
set(wrong 0)
foreach(case ${cases})
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 file)
    list(GET parts 1 include)
    list(GET parts 2 expected)
    set(tree ${WORK}/${index})
    file(REMOVE_RECURSE ${tree})
    if(file MATCHES "\\.ui$")
        file(WRITE ${tree}/${file} "<ui>\n   <header>${include}</header>\n</ui>\n")
    else()
        file(WRITE ${tree}/${file} "#include \"${include}\"\n")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
        RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(rc EQUAL 0)
        set(got pass)
    else()
        set(got fail)
    endif()
    if(NOT got STREQUAL expected)
        message(SEND_ERROR "${file} including ${include}: expected ${expected}, got ${got}")
        math(EXPR wrong "${wrong} + 1")
    endif()
    math(EXPR index "${index} + 1")
endforeach()
if(wrong GREATER 0)
    message(FATAL_ERROR "${wrong} case(s) wrong")
endif()
