// What the fuzzers share: a broken rule is a finding, as a crash or a sanitizer's report
// is: its text on stderr, then an abort, which libFuzzer keeps the input of.
#pragma once

#include <cstdio>
#include <cstdlib>

// Defined by each fuzzer: the name its findings begin with.
extern const char kFuzzerName[];

[[noreturn]] inline void Finding(const char* pszRule) {
    std::fprintf(stderr, "\n%s: %s\n", kFuzzerName, pszRule);
    std::fflush(stderr);
    std::abort();
}

inline void Require(bool bHolds, const char* pszRule) {
    if (!bHolds)
        Finding(pszRule);
}
