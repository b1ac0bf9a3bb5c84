// LoadStringA over the string table: ids at both ends of a block and in the next, the
// program's title, strings that are missing, conversion to the ANSI code page, and
// buffers too small for the string or of no size.
#include "ResourceTestIds.h"
#include "ResourceTestSupport.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using restest::ModuleKind;
using restest::ModuleOf;

const char kLong[] = "0123456789abcdefghijklmnopqrstuvwxyz";

struct StringCase {
    const char* name;
    ModuleKind module;
    UINT nId;
    const char* expected;
};

const StringCase kStringCases[] = {
    {"first of a block", ModuleKind::Null, IDS_FIRST_OF_BLOCK, "First of its block"},
    {"last of the same block", ModuleKind::Null, IDS_LAST_OF_BLOCK, "Last of its block"},
    {"first of the next block", ModuleKind::Program, IDS_NEXT_BLOCK, "In the next block"},
    {"second of the next block", ModuleKind::Null, IDS_LONG, kLong},
    {"Latin-1 letters", ModuleKind::Null, IDS_LATIN1, "caf\xE9 cr\xE8me"},
    {"beyond Latin-1: a character and a surrogate pair", ModuleKind::Null, IDS_BEYOND_LATIN1,
     "? 5 ?!"},
    {"the program's title", ModuleKind::Null, IDS_APP_TITLE, "Quibel Configuration Screen Saver"},
    {"the program's display name", ModuleKind::Program, IDS_DISPLAY_NAME,
     "Quibel Configuration Screen Saver"},
};

TEST(LoadString, GivesTheStringAndItsLength) {
    for (const StringCase& c : kStringCases) {
        char buffer[256];
        std::memset(buffer, 'x', sizeof buffer);
        int nLength = LoadStringA(ModuleOf(c.module), c.nId, buffer, sizeof buffer);
        EXPECT_EQ(nLength, static_cast<int>(std::strlen(c.expected))) << c.name << ": length";
        EXPECT_STREQ(buffer, c.expected) << c.name << ": string " << c.nId;
    }
}

struct MissingCase {
    const char* name;
    ModuleKind module;
    UINT nId;
};

const MissingCase kMissingCases[] = {
    {"no string in a block that has others", ModuleKind::Null, IDS_FIRST_OF_BLOCK + 1},
    {"id 0, in the program's block of id 1", ModuleKind::Null, 0},
    {"no block", ModuleKind::Null, 4000},
    {"the last id", ModuleKind::Null, 0xFFFF},
    {"another module", ModuleKind::Foreign, IDS_FIRST_OF_BLOCK},
};

TEST(LoadString, MissingStringGivesZeroAndAnEmptyBuffer) {
    for (const MissingCase& c : kMissingCases) {
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(LoadStringA(ModuleOf(c.module), c.nId, buffer, sizeof buffer), 0)
            << c.name << ": string " << c.nId;
        EXPECT_EQ(buffer[0], '\0') << c.name << ": the buffer is not empty";
    }
}

// The string is cut to the buffer's size less one and null-terminated; the buffer's
// bytes after the null are left alone.
struct BufferCase {
    const char* name;
    int nBufferMax;
    int nExpected;
};

const int kLongLength = static_cast<int>(sizeof kLong - 1);

const BufferCase kBufferCases[] = {
    {"room for the null alone", 1, 0},
    {"room for 4 characters", 5, 4},
    {"one too few for the null", kLongLength, kLongLength - 1},
    {"just room", kLongLength + 1, kLongLength},
    {"room to spare", kLongLength + 10, kLongLength},
};

TEST(LoadString, CutsTheStringToTheBuffer) {
    for (const BufferCase& c : kBufferCases) {
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        int nLength = LoadStringA(nullptr, IDS_LONG, buffer, c.nBufferMax);
        EXPECT_EQ(nLength, c.nExpected) << c.name << ": buffer of " << c.nBufferMax;
        EXPECT_EQ(std::string(buffer), std::string(kLong, static_cast<size_t>(c.nExpected)))
            << c.name << ": buffer of " << c.nBufferMax;
        EXPECT_EQ(buffer[c.nBufferMax], 'x') << c.name << ": written past the buffer's end";
    }
}

// The system does not support a size of 0 for this call; ours writes nothing.
TEST(LoadString, BufferOfNoSizeIsLeftAlone) {
    const int sizes[] = {0, -1};
    for (int nSize : sizes) {
        char buffer[8] = "xxxxxxx";
        EXPECT_EQ(LoadStringA(nullptr, IDS_LONG, buffer, nSize), 0) << "size " << nSize;
        EXPECT_STREQ(buffer, "xxxxxxx") << "size " << nSize << ": the buffer was written";
    }
    EXPECT_EQ(LoadStringA(nullptr, IDS_LONG, nullptr, 10), 0) << "null buffer";
}

} // namespace
