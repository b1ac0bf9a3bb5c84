# Every test program runs under Wine twice: on an 8-bit palette display and on
# a true-colour one. Each depth has its own Xvfb display and Wine prefix,
# started once by the fixture below; the test names end in @8 and @24.

set(QUIBEL_DEPTHS 8 24)
set(QUIBEL_WINE_RUN ${CMAKE_SOURCE_DIR}/tools/wine-run)
set(QUIBEL_DISPLAY_CTL ${CMAKE_SOURCE_DIR}/tools/test-display)

foreach(depth ${QUIBEL_DEPTHS})
    add_test(NAME display@${depth}:start
             COMMAND ${QUIBEL_DISPLAY_CTL} start ${depth} $<TARGET_FILE:display_smoke_test>)
    set_tests_properties(display@${depth}:start PROPERTIES FIXTURES_SETUP display${depth})
    add_test(NAME display@${depth}:stop COMMAND ${QUIBEL_DISPLAY_CTL} stop ${depth})
    set_tests_properties(display@${depth}:stop PROPERTIES FIXTURES_CLEANUP display${depth})
endforeach()

# Registers NAME@DEPTH for each depth: the command, with the word DEPTH replaced
# by the depth, on that depth's display and alone on it.
function(quibel_register_at_depths name timeout)
    foreach(depth ${QUIBEL_DEPTHS})
        list(TRANSFORM ARGN REPLACE "^DEPTH$" ${depth} OUTPUT_VARIABLE command)
        add_test(NAME ${name}@${depth} COMMAND ${command})
        set_tests_properties(${name}@${depth} PROPERTIES
            FIXTURES_REQUIRED display${depth}
            RESOURCE_LOCK display${depth}
            TIMEOUT ${timeout}
            LABELS depth${depth})
    endforeach()
endfunction()

# quibel_register_wine_program(NAME TIMEOUT): a test program of this build under Wine,
# at each depth.
function(quibel_register_wine_program name timeout)
    quibel_register_at_depths(${name} ${timeout} ${QUIBEL_WINE_RUN} DEPTH $<TARGET_FILE:${name}>)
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
    quibel_register_at_depths(${name} ${ARG_TIMEOUT} ${cmd} DEPTH ${ARG_COMMAND})
endfunction()
