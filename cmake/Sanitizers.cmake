if(LEXORIN_SANITIZE AND LEXORIN_TSAN)
    message(FATAL_ERROR "ASan and TSan cannot be combined")
endif()
if(LEXORIN_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzz targets need clang: CC=clang CXX=clang++")
    endif()
    if(LEXORIN_TSAN)
        message(FATAL_ERROR "The fuzz targets run under ASan and UBSan, not TSan")
    endif()
    # Every library (and with them the tests, so that one build serves both) is instrumented
    # for coverage; only the fuzz targets link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
    set(LEXORIN_FUZZ_ENV
        "ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:abort_on_error=0"
        "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
        "QT_QPA_PLATFORM=offscreen" "SDL_AUDIODRIVER=dummy")
endif()
if(LEXORIN_SANITIZE OR LEXORIN_FUZZ)
    set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${_san})
    add_link_options(${_san})
endif()
if(LEXORIN_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
if(LEXORIN_SANITIZE OR LEXORIN_TSAN OR LEXORIN_FUZZ)
    # Sanitized test builds: fast enough to run, still exact line numbers in every report; line
    # tables only, which keeps the build a sixth shorter than full debug information.
    add_compile_options(-O1 -g1)
endif()
