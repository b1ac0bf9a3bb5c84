// The generator's seed on Windows: the tick count, as it always was.
#include "System.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomSeed, IsTheTickCount) {
    // Read between two equal tick counts, the seed is that tick count.
    for (int nTry = 0; nTry < 100; ++nTry) {
        DWORD dwBefore = GetTickCount();
        unsigned nSeed = sys::RandomSeed();
        DWORD dwAfter = GetTickCount();
        if (dwBefore == dwAfter) {
            EXPECT_EQ(nSeed, static_cast<unsigned>(dwBefore));
            return;
        }
    }
    FAIL() << "the tick count changed during every one of 100 reads";
}

} // namespace
