# Every test program runs under Wine twice: on an 8-bit palette display and on
# a true-colour one. Each depth has its own Xvfb display and Wine prefix,
# started once by the fixture below; the test names end in @8 and @24.

set(QUIBEL_DEPTHS 8 24)
set(QUIBEL_WINE_RUN ${CMAKE_SOURCE_DIR}/tools/wine-run)
set(QUIBEL_DISPLAY_CTL ${CMAKE_SOURCE_DIR}/tools/test-display)

foreach(depth ${QUIBEL_DEPTHS})
    add_test(NAME display@${depth}:start COMMAND ${QUIBEL_DISPLAY_CTL} start ${depth})
    set_tests_properties(display@${depth}:start PROPERTIES FIXTURES_SETUP display${depth})
    add_test(NAME display@${depth}:stop COMMAND ${QUIBEL_DISPLAY_CTL} stop ${depth})
    set_tests_properties(display@${depth}:stop PROPERTIES FIXTURES_CLEANUP display${depth})
endforeach()

# quibel_add_test(NAME SOURCES src... [LIBS lib...] [TIMEOUT seconds])
# Builds a GoogleTest program and registers it at both depths.
function(quibel_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE quibel_test_support ${ARG_LIBS} quibel_warnings)
    foreach(depth ${QUIBEL_DEPTHS})
        add_test(NAME ${name}@${depth}
                 COMMAND ${QUIBEL_WINE_RUN} ${depth} $<TARGET_FILE:${name}>)
        set_tests_properties(${name}@${depth} PROPERTIES
            FIXTURES_REQUIRED display${depth}
            RESOURCE_LOCK display${depth}
            TIMEOUT ${ARG_TIMEOUT}
            LABELS depth${depth})
    endforeach()
endfunction()

# quibel_add_script_test(NAME COMMAND cmd args... [TIMEOUT seconds])
# A test driven from outside Wine (the program as a user runs it); the command
# receives the depth as its first argument.
function(quibel_add_script_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "COMMAND" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    list(POP_FRONT ARG_COMMAND cmd)
    foreach(depth ${QUIBEL_DEPTHS})
        add_test(NAME ${name}@${depth} COMMAND ${cmd} ${depth} ${ARG_COMMAND})
        set_tests_properties(${name}@${depth} PROPERTIES
            FIXTURES_REQUIRED display${depth}
            RESOURCE_LOCK display${depth}
            TIMEOUT ${ARG_TIMEOUT}
            LABELS depth${depth})
    endforeach()
endfunction()
