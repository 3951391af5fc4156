# Applied to our own targets only; zero warnings is the rule, and the test build
# (LEXORIN_WERROR, set by tools/run-tests) fails on any.
option(LEXORIN_WERROR "Treat warnings of our own targets as errors" OFF)

function(lexorin_warnings target)
    set_property(GLOBAL APPEND PROPERTY LEXORIN_OWN_TARGETS ${target})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(LEXORIN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
