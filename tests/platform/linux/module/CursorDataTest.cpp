// The cursor data itself, damaged: a cursor image cut short or with header fields we do
// not read gives no cursor, and is never read past its end; a malformed group gives no
// image, a good one the image of the system's cursor size.
#include "GuardedBytes.h"
#include "ResourceTestSupport.h"
#include "module/CursorGroup.h"
#include "module/CursorImage.h"
#include "module/Cursor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Image 3 of the test script: the 32 x 32 image of four bits; image 2 the 16 x 16 one.
const WORD kLargeImage = 3;
const WORD kSmallImage = 2;

std::vector<BYTE> ImageBytes(WORD nImage) {
    return restest::ResourceBytes(MAKEINTRESOURCEA(nImage), RT_CURSOR);
}

std::unique_ptr<win::Cursor> Decode(const std::vector<BYTE>& bytes) {
    testsupport::GuardedBytes copy(bytes);
    return resources::DecodeCursorImage(copy.Data(), static_cast<DWORD>(copy.Size()));
}

TEST(CursorImage, CutShortGivesNoCursor) {
    std::vector<BYTE> bytes = ImageBytes(kLargeImage);
    ASSERT_EQ(bytes.size(), 748u) << "image " << kLargeImage << " of the test script";
    std::unique_ptr<win::Cursor> pWhole = Decode(bytes);
    ASSERT_NE(pWhole, nullptr) << "the whole image";
    EXPECT_EQ(pWhole->Width(), 32);
    for (size_t nCut = 0; nCut < bytes.size(); ++nCut)
        EXPECT_EQ(Decode(std::vector<BYTE>(bytes.begin(), bytes.begin() + nCut)), nullptr)
            << "the first " << nCut << " of " << bytes.size() << " bytes";
}

// Offsets in the image: the hot spot's two words, then the DIB header.
const size_t kWidth = 8;
const size_t kHeight = 12;
const size_t kPlanes = 16;
const size_t kBitCount = 18;
const size_t kCompression = 20;
const size_t kColoursUsed = 36;
const size_t kHeaderSize = 4;

struct FieldCase {
    const char* name;
    size_t nOffset;
    size_t nBytes;
    std::int64_t value;
    bool bDecodes;
};

const FieldCase kFieldCases[] = {
    {"header size 12", kHeaderSize, 4, 12, false},
    {"header size beyond the data", kHeaderSize, 4, 1000, false},
    {"width 0", kWidth, 4, 0, false},
    {"width -16", kWidth, 4, -16, false},
    {"width 257", kWidth, 4, 257, false},
    {"height odd", kHeight, 4, 31, false},
    {"height 0", kHeight, 4, 0, false},
    {"height negative (top down)", kHeight, 4, -32, false},
    {"two planes", kPlanes, 2, 2, false},
    {"2 bits", kBitCount, 2, 2, false},
    {"24 bits", kBitCount, 2, 24, false},
    {"RLE8", kCompression, 4, 1, false},
    {"3 colours for one bit", kColoursUsed, 4, 3, false},
    {"2 colours for one bit, given", kColoursUsed, 4, 2, true},
    {"height of 8 rows, given", kHeight, 4, 16, true},
};

void Store(std::vector<BYTE>& bytes, size_t nOffset, size_t nBytes, std::int64_t value) {
    for (size_t i = 0; i < nBytes; ++i)
        bytes[nOffset + i] = static_cast<BYTE>(static_cast<std::uint64_t>(value) >> (8 * i));
}

TEST(CursorImage, HeaderFieldsBeyondWhatWeReadGiveNoCursor) {
    const std::vector<BYTE> bytes = ImageBytes(kSmallImage);
    ASSERT_EQ(bytes.size(), 180u) << "image " << kSmallImage << " of the test script";
    for (const FieldCase& c : kFieldCases) {
        std::vector<BYTE> damaged = bytes;
        Store(damaged, c.nOffset, c.nBytes, c.value);
        EXPECT_EQ(Decode(damaged) != nullptr, c.bDecodes)
            << c.name << (c.bDecodes ? ": no cursor" : ": a cursor");
    }
}

// A group: reserved 0, type 2, the count, then per image width, height, planes, bits,
// byte count (two words) and image id.
std::vector<BYTE> Group(WORD nReserved, WORD nType, WORD nCount, const std::vector<WORD>& widths) {
    std::vector<WORD> words = {nReserved, nType, nCount};
    WORD nId = 1;
    for (WORD nWidth : widths) {
        const WORD entry[] = {nWidth, static_cast<WORD>(2 * nWidth), 1, 1, 180, 0, nId++};
        words.insert(words.end(), std::begin(entry), std::end(entry));
    }
    std::vector<BYTE> bytes;
    for (WORD word : words) {
        bytes.push_back(static_cast<BYTE>(word));
        bytes.push_back(static_cast<BYTE>(word >> 8));
    }
    return bytes;
}

struct GroupCase {
    const char* name;
    std::vector<BYTE> group;
    // 0: no image.
    WORD nExpected;
};

TEST(CursorGroup, ChoosesTheImageNearestTheSystemsSize) {
    const std::vector<BYTE> two = Group(0, 2, 2, {16, 32});
    const GroupCase cases[] = {
        {"one image", Group(0, 2, 1, {16}), 1},
        {"the system's size last", Group(0, 2, 3, {16, 48, 32}), 3},
        {"nearer below than above", Group(0, 2, 2, {64, 24}), 2},
        {"equally near: the first", Group(0, 2, 2, {48, 16}), 1},
        {"no images", Group(0, 2, 0, {}), 0},
        {"reserved word not 0", Group(1, 2, 1, {32}), 0},
        {"an icon's group", Group(0, 1, 1, {32}), 0},
        {"more images counted than there are", Group(0, 2, 3, {16, 32}), 0},
        {"cut inside its last image", std::vector<BYTE>(two.begin(), two.end() - 1), 0},
        {"cut inside its header", std::vector<BYTE>(two.begin(), two.begin() + 5), 0},
        {"empty", {}, 0},
    };
    for (const GroupCase& c : cases) {
        testsupport::GuardedBytes copy(c.group);
        WORD nChosen = 0;
        bool bChosen =
            resources::ChooseCursorImage(copy.Data(), static_cast<DWORD>(copy.Size()), &nChosen);
        EXPECT_EQ(bChosen, c.nExpected != 0) << c.name;
        if (bChosen && c.nExpected != 0) {
            EXPECT_EQ(nChosen, c.nExpected) << c.name << ": image";
        }
    }
}

} // namespace
