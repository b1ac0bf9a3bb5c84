// The guarded bytes the loader tests read from: the copy is exact, its end touches a
// page the system reports as no-access, and the check says no wherever that is not so.
#include "GuardedBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::GuardedBytes;
using testsupport::StartsNoAccessPage;

namespace {

std::vector<BYTE> Counting(size_t nSize) {
    std::vector<BYTE> bytes(nSize);
    for (size_t i = 0; i < nSize; ++i)
        bytes[i] = static_cast<BYTE>(i * 7 + 3);
    return bytes;
}

struct SizeCase {
    const char* name;
    size_t nSize;
};

// Around one and two pages of 4 KiB, and nothing at all.
const SizeCase kSizes[] = {
    {"Empty", 0},         {"OneByte", 1},     {"PageLessOne", 4095}, {"OnePage", 4096},
    {"PageAndOne", 4097}, {"TwoPages", 8192}, {"FrameSheet", 85000},
};

TEST(GuardedBytes, CopyIsExactAndEndsAtANoAccessPage) {
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> bytes = Counting(c.nSize);
        GuardedBytes guarded(bytes);
        ASSERT_NE(guarded.Data(), nullptr);
        ASSERT_EQ(guarded.Size(), c.nSize);
        EXPECT_EQ(std::vector<BYTE>(guarded.Data(), guarded.Data() + guarded.Size()), bytes)
            << "the copy differs";
        EXPECT_TRUE(guarded.EndIsGuarded());
    }
}

TEST(GuardedBytes, NoAccessCheckRefusesReadableAndUnalignedAddresses) {
    std::vector<BYTE> heap(64);
    int nOnStack = 0;
    GuardedBytes guarded(Counting(4096));
    const BYTE* pEnd = guarded.Data() + guarded.Size();
    struct Address {
        const char* name;
        const void* p;
    };
    const Address kReadable[] = {
        {"heap", heap.data()},
        {"stack", &nOnStack},
        {"the guarded data, a whole read-only page", guarded.Data()},
        {"the last guarded byte", pEnd - 1},
        {"one byte into the no-access page", pEnd + 1},
    };
    for (const Address& a : kReadable)
        EXPECT_FALSE(StartsNoAccessPage(a.p)) << a.name;
    EXPECT_TRUE(StartsNoAccessPage(pEnd)) << "the guard page itself";
}

} // namespace
