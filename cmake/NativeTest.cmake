# Every native test program runs twice, headless: on an 8-bit palette screen and on a
# 32-bit one (QUIBEL_SCREEN_DEPTH); the test names end in @8 and @32.

set(QUIBEL_NATIVE_DEPTHS 8 32)

# quibel_add_native_test(NAME SOURCES src... [LIBS lib...] [TIMEOUT seconds])
function(quibel_add_native_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} quibel_warnings)
    foreach(depth ${QUIBEL_NATIVE_DEPTHS})
        add_test(NAME ${name}@${depth} COMMAND ${name})
        set_tests_properties(${name}@${depth} PROPERTIES
            ENVIRONMENT QUIBEL_SCREEN_DEPTH=${depth}
            TIMEOUT ${ARG_TIMEOUT}
            LABELS depth${depth})
    endforeach()
endfunction()
