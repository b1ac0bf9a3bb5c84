// The generator's seed natively: the tick count mixed with the process id, so that
// programs started in the same millisecond (one a monitor) draw apart.
#include "ProcessSeed.h"
#include "System.h"

#include <gtest/gtest.h>

#include <set>
#include <unistd.h>

namespace {

TEST(ProcessSeed, DiffersBetweenProcessesOfTheSameTickCount) {
    // Process ids go up to 2^22 on Linux; a run of them, and some far apart.
    const unsigned long kLargestProcessId = 4194304;
    for (DWORD dwTicks : {DWORD{0}, DWORD{1}, DWORD{123456}, DWORD{0xFFFFFFFF}}) {
        std::set<unsigned> seeds;
        unsigned long nIds = 0;
        for (unsigned long nId = 1; nId <= 20000; ++nId, ++nIds)
            seeds.insert(sys::ProcessSeed(dwTicks, nId));
        for (unsigned long nId = kLargestProcessId; nId > kLargestProcessId - 2000; --nId, ++nIds)
            seeds.insert(sys::ProcessSeed(dwTicks, nId));
        EXPECT_EQ(seeds.size(), nIds) << "two process ids share a seed at tick count " << dwTicks;
    }
}

TEST(ProcessSeed, FollowsTheTickCountInOneProcess) {
    for (unsigned long nId : {1ul, 4242ul, 4194304ul}) {
        EXPECT_NE(sys::ProcessSeed(1000, nId), sys::ProcessSeed(1001, nId)) << "process " << nId;
        EXPECT_NE(sys::ProcessSeed(0, nId), sys::ProcessSeed(0x80000000u, nId))
            << "process " << nId;
    }
}

TEST(RandomSeed, IsTheTickCountMixedWithThisProcessId) {
    const unsigned long nId = static_cast<unsigned long>(getpid());
    for (int nTry = 0; nTry < 100; ++nTry) {
        DWORD dwBefore = GetTickCount();
        unsigned nSeed = sys::RandomSeed();
        DWORD dwAfter = GetTickCount();
        if (dwBefore == dwAfter) {
            EXPECT_EQ(nSeed, sys::ProcessSeed(dwBefore, nId));
            EXPECT_NE(nSeed, static_cast<unsigned>(dwBefore)) << "the tick count alone";
            return;
        }
    }
    FAIL() << "the tick count changed during every one of 100 reads";
}

} // namespace
