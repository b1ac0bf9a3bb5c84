# Every native test program runs twice, headless: on an 8-bit palette screen and on a
# 32-bit one (QUIBEL_SCREEN_DEPTH); the test names end in @8 and @32. Each test has a
# settings folder of its own (XDG_CONFIG_HOME), as each Wine depth has its own registry:
# tests that run at once must not read each other's stored Speed.

set(QUIBEL_NATIVE_DEPTHS 8 32)

# quibel_test_settings(TEST VAR): the settings folder of a test, made now.
function(quibel_test_settings test var)
    set(folder ${CMAKE_BINARY_DIR}/test-settings/${test})
    file(MAKE_DIRECTORY ${folder})
    set(${var} ${folder} PARENT_SCOPE)
endfunction()

# quibel_register_native_program(NAME TIMEOUT): a test program of this build on the
# headless screen, at each depth.
function(quibel_register_native_program name timeout)
    foreach(depth ${QUIBEL_NATIVE_DEPTHS})
        add_test(NAME ${name}@${depth} COMMAND ${name})
        quibel_test_settings(${name}@${depth} settings)
        set_tests_properties(${name}@${depth} PROPERTIES
            ENVIRONMENT "QUIBEL_SCREEN_DEPTH=${depth};XDG_CONFIG_HOME=${settings}"
            TIMEOUT ${timeout}
            LABELS depth${depth})
    endforeach()
endfunction()

# quibel_register_program_once(NAME TIMEOUT): a test program that draws nothing, so the
# screen's depth does not matter to it.
function(quibel_register_program_once name timeout)
    add_test(NAME ${name} COMMAND ${name})
    quibel_test_settings(${name} settings)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} ENVIRONMENT XDG_CONFIG_HOME=${settings})
endfunction()

# The native X tests run on virtual X displays of their own, an Xvfb per depth without
# Wine (tools/x-display): 8 (a PseudoColor screen) and 24 (TrueColor), and 16 for the
# depth the presentation layer refuses. Their numbers are those of tools/lib/common.sh
# from the environment's QUIBEL_X_DISPLAY_BASE, read anew each time the build is
# configured (not kept in the cache); the test names end in @x8, @x24 and @x16.
set(QUIBEL_X_DEPTHS 8 24)
set(QUIBEL_X_DISPLAY_CTL ${CMAKE_SOURCE_DIR}/tools/x-display)
execute_process(COMMAND ${QUIBEL_X_DISPLAY_CTL} base OUTPUT_VARIABLE QUIBEL_X_DISPLAY_BASE
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# quibel_x_display(DEPTH display|spare VAR): the display of DEPTH's tests, or the one they
# start and kill X servers of their own on.
function(quibel_x_display depth kind var)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env QUIBEL_X_DISPLAY_BASE=${QUIBEL_X_DISPLAY_BASE}
                            ${QUIBEL_X_DISPLAY_CTL} ${kind} ${depth}
                    OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${var} ${name} PARENT_SCOPE)
endfunction()

# The fixture of a depth, made once: its display started before its first test and
# stopped after its last.
function(quibel_x_fixture depth)
    get_property(made GLOBAL PROPERTY quibel_x_fixture_${depth})
    if(made)
        return()
    endif()
    set_property(GLOBAL PROPERTY quibel_x_fixture_${depth} TRUE)
    add_test(NAME x-display@${depth}:start COMMAND ${QUIBEL_X_DISPLAY_CTL} start ${depth})
    add_test(NAME x-display@${depth}:stop COMMAND ${QUIBEL_X_DISPLAY_CTL} stop ${depth})
    set_tests_properties(x-display@${depth}:start x-display@${depth}:stop PROPERTIES
        ENVIRONMENT QUIBEL_X_DISPLAY_BASE=${QUIBEL_X_DISPLAY_BASE})
    set_tests_properties(x-display@${depth}:start PROPERTIES FIXTURES_SETUP xdisplay${depth})
    set_tests_properties(x-display@${depth}:stop PROPERTIES FIXTURES_CLEANUP xdisplay${depth})
endfunction()

# quibel_x_test_properties(TEST DEPTH TIMEOUT): a test on DEPTH's display, with DISPLAY
# set to it, QUIBEL_X_DEPTH to the depth, QUIBEL_X_SPARE_DISPLAY to the spare display
# and a settings folder of its own. The tests of one depth run one at a time: their
# windows would cover each other's.
function(quibel_x_test_properties test depth timeout)
    quibel_x_fixture(${depth})
    quibel_x_display(${depth} display display)
    quibel_x_display(${depth} spare spare)
    quibel_test_settings(${test} settings)
    set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "DISPLAY=${display};QUIBEL_X_DEPTH=${depth};QUIBEL_X_SPARE_DISPLAY=${spare};XDG_CONFIG_HOME=${settings}"
        FIXTURES_REQUIRED xdisplay${depth}
        RESOURCE_LOCK xdisplay${depth}
        TIMEOUT ${timeout}
        LABELS x${depth})
endfunction()

# quibel_register_x_program(NAME TIMEOUT [DEPTHS depth...]): NAME@x8 and NAME@x24 (or at
# the depths given), each on its depth's display (quibel_x_test_properties).
function(quibel_register_x_program name timeout)
    cmake_parse_arguments(ARG "" "" "DEPTHS" ${ARGN})
    if(NOT ARG_DEPTHS)
        set(ARG_DEPTHS ${QUIBEL_X_DEPTHS})
    endif()
    foreach(depth ${ARG_DEPTHS})
        add_test(NAME ${name}@x${depth} COMMAND ${name})
        quibel_x_test_properties(${name}@x${depth} ${depth} ${timeout})
    endforeach()
endfunction()

# quibel_add_x_script_test(NAME COMMAND cmd args... [TIMEOUT seconds]): a script that
# drives a built program from outside, at NAME@x8 and NAME@x24 on their depths' displays;
# the script receives the depth before the arguments. Its exit code 77 means skipped
# (what it needs is not installed).
function(quibel_add_x_script_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "COMMAND" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    list(POP_FRONT ARG_COMMAND cmd)
    foreach(depth ${QUIBEL_X_DEPTHS})
        add_test(NAME ${name}@x${depth} COMMAND ${cmd} ${depth} ${ARG_COMMAND})
        quibel_x_test_properties(${name}@x${depth} ${depth} ${ARG_TIMEOUT})
        set_tests_properties(${name}@x${depth} PROPERTIES SKIP_RETURN_CODE 77)
    endforeach()
endfunction()
