# The fuzzers (with QUIBEL_FUZZ_INSTRUMENTATION, the linux-asan preset): the code a fuzzer
# feeds is compiled with libFuzzer's coverage instrumentation (quibel_fuzz_coverage);
# only the fuzzer itself links libFuzzer, which brings its main.

# quibel_add_fuzzer(NAME SOURCE...): the fuzzer NAME, whose broken rules are findings
# (tests/support/FuzzRules.h). The caller links what it feeds.
function(quibel_add_fuzzer name)
    add_executable(${name} ${ARGN})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE quibel_fuzz_rules quibel_warnings)
endfunction()

# quibel_add_fuzz_seeds(PREFIX MAKER [ARGS args...] [DEPENDS files...]): the seeds, written
# by the seed maker target MAKER as "MAKER FOLDER ARGS..." into this folder's seeds/ and
# made anew whenever the maker or DEPENDS change; the target PREFIX_fuzz_seed_corpus.
function(quibel_add_fuzz_seeds prefix maker)
    cmake_parse_arguments(SEEDS "" "" "ARGS;DEPENDS" ${ARGN})
    set(seeds ${CMAKE_CURRENT_BINARY_DIR}/seeds)
    add_custom_command(OUTPUT ${seeds}/.made
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${seeds}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds}
        COMMAND ${maker} ${seeds} ${SEEDS_ARGS}
        COMMAND ${CMAKE_COMMAND} -E touch ${seeds}/.made
        DEPENDS ${maker} ${SEEDS_DEPENDS}
        COMMENT "Writing the ${prefix} fuzzer's seeds"
        VERBATIM)
    add_custom_target(${prefix}_fuzz_seed_corpus ALL DEPENDS ${seeds}/.made)
endfunction()

# quibel_add_fuzz_run(TEST FUZZER RUNS WORK [PROPERTIES...]): a bounded, repeatable run
# of FUZZER from this folder's seeds alone (tests/lib/fuzz-bounded-run.sh): RUNS inputs,
# or its time limit on a busy machine, its corpus and findings in WORK below this build
# folder.
function(quibel_add_fuzz_run test fuzzer runs work)
    add_test(NAME ${test}
             COMMAND ${PROJECT_SOURCE_DIR}/tests/lib/fuzz-bounded-run.sh $<TARGET_FILE:${fuzzer}>
                     ${CMAKE_CURRENT_BINARY_DIR}/seeds ${CMAKE_CURRENT_BINARY_DIR}/${work} ${runs})
    set_tests_properties(${test} PROPERTIES TIMEOUT 600 ${ARGN})
endfunction()
