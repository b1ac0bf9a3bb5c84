# The native build's hardening, as Debian builds its packages: the checked variants of
# the C library's string and memory functions (_FORTIFY_SOURCE, which needs the
# optimiser: not in a Debug build, so not in the sanitized one), and the relocations
# resolved and made read-only at start (relro, bind-now). QUIBEL_FORTIFIED tells the
# package test whether the program has the checked functions.
set(QUIBEL_FORTIFIED OFF)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    set(QUIBEL_FORTIFIED ON)
    add_compile_definitions(_FORTIFY_SOURCE=2)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
