# Clang links with lld when it is installed (tools/packages.txt lists it): the sanitized test
# build links some sixty executables, and GNU ld took about three times as long for each.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    find_program(LEXORIN_LLD NAMES ld.lld)
    if(LEXORIN_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()
