# Applied to our own targets only; zero warnings is the rule.
function(lexorin_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
