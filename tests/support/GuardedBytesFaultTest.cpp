// Reading the byte after guarded bytes ends the program. A death test: the build adds
// it natively only, where the child is a fork; under Wine a faulting child would stop
// for the system's crash handling.
#include "GuardedBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

BYTE ReadAt(const volatile BYTE* p) {
    return *p;
}

TEST(GuardedBytesDeathTest, ReadingPastTheEndFaults) {
    testsupport::GuardedBytes guarded(std::vector<BYTE>(100, 1));
    ASSERT_TRUE(guarded.EndIsGuarded());
    EXPECT_EQ(ReadAt(guarded.Data() + 99), 1) << "the last byte is readable";
    EXPECT_DEATH(ReadAt(guarded.Data() + 100), "") << "the byte after the end was readable";
}

} // namespace
