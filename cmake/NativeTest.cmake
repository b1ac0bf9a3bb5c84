# Every native test program runs twice, headless: on an 8-bit palette screen and on a
# 32-bit one (QUIBEL_SCREEN_DEPTH); the test names end in @8 and @32.

set(QUIBEL_NATIVE_DEPTHS 8 32)

# quibel_register_program(NAME TIMEOUT): a test program of this build, at each depth
# (cmake/QuibelTest.cmake has the one for Windows).
function(quibel_register_program name timeout)
    foreach(depth ${QUIBEL_NATIVE_DEPTHS})
        add_test(NAME ${name}@${depth} COMMAND ${name})
        set_tests_properties(${name}@${depth} PROPERTIES
            ENVIRONMENT QUIBEL_SCREEN_DEPTH=${depth}
            TIMEOUT ${timeout}
            LABELS depth${depth})
    endforeach()
endfunction()

# quibel_register_program_once(NAME TIMEOUT): a test program that draws nothing, so the
# screen's depth does not matter to it.
function(quibel_register_program_once name timeout)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
endfunction()
