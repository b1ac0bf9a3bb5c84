// The invisible cursor and the program's icon: the group directories, the images' headers
// and masks, and what the system makes of them.
#include "ResourceModule.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace {

constexpr WORD kTypeIcon = 1;
constexpr WORD kTypeCursor = 2;
constexpr std::size_t kDirectoryHeader = 6;
constexpr std::size_t kDirectoryEntry = 14;
constexpr std::size_t kHotSpotSize = 4;
constexpr std::size_t kMaskBytes = 32 * 32 / 8;

template <typename T>
bool ReadAt(const std::vector<unsigned char>& bytes, std::size_t at, T& value) {
    if (at + sizeof(T) > bytes.size()) {
        return false;
    }
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return true;
}

// One entry of a group directory (RT_GROUP_ICON or RT_GROUP_CURSOR), as stored.
struct GroupEntry {
    WORD width = 0; // a byte each in icon directories
    WORD height = 0;
    WORD planes = 0;
    WORD bitCount = 0;
    DWORD bytes = 0;
    WORD id = 0;
};

bool ReadGroup(const std::vector<unsigned char>& bytes, WORD type, std::vector<GroupEntry>& out,
               std::string& error) {
    WORD reserved = 0xFFFF;
    WORD gotType = 0;
    WORD count = 0;
    if (!ReadAt(bytes, 0, reserved) || !ReadAt(bytes, 2, gotType) || !ReadAt(bytes, 4, count)) {
        error = "directory shorter than its header";
        return false;
    }
    if (reserved != 0 || gotType != type) {
        error = "header says reserved " + std::to_string(reserved) + ", type " +
                std::to_string(gotType);
        return false;
    }
    if (bytes.size() != kDirectoryHeader + kDirectoryEntry * count) {
        error = std::to_string(bytes.size()) + " bytes for " + std::to_string(count) + " entries";
        return false;
    }
    for (WORD i = 0; i < count; ++i) {
        const std::size_t at = kDirectoryHeader + kDirectoryEntry * i;
        GroupEntry e;
        if (type == kTypeIcon) {
            e.width = bytes[at];
            e.height = bytes[at + 1];
        } else {
            ReadAt(bytes, at, e.width);
            ReadAt(bytes, at + 2, e.height);
        }
        ReadAt(bytes, at + 4, e.planes);
        ReadAt(bytes, at + 6, e.bitCount);
        ReadAt(bytes, at + 8, e.bytes);
        ReadAt(bytes, at + 12, e.id);
        out.push_back(e);
    }
    return true;
}

class CursorIconResourceTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_module.IsLoaded()) << "cannot load " << CResourceModule::Path();
    }

    void Group(int id, LPCSTR type, WORD kind, std::vector<GroupEntry>& entries) {
        const std::vector<unsigned char> bytes = m_module.Bytes(MAKEINTRESOURCEA(id), type);
        ASSERT_FALSE(bytes.empty()) << "no group resource " << id;
        std::string error;
        ASSERT_TRUE(ReadGroup(bytes, kind, entries, error)) << "group " << id << ": " << error;
    }

    CResourceModule m_module;
};

TEST_F(CursorIconResourceTest, InvisibleCursorIsOneMonochromeImageWithHotSpotAtTheOrigin) {
    std::vector<GroupEntry> entries;
    ASSERT_NO_FATAL_FAILURE(Group(IDC_INVISIBLE, RT_GROUP_CURSOR, kTypeCursor, entries));
    ASSERT_EQ(1u, entries.size());
    const GroupEntry& e = entries[0];
    EXPECT_EQ(32, e.width);
    EXPECT_EQ(64, e.height) << "image and mask";
    EXPECT_EQ(1, e.planes);
    EXPECT_EQ(1, e.bitCount);

    const std::vector<unsigned char> image = m_module.Bytes(MAKEINTRESOURCEA(e.id), RT_CURSOR);
    ASSERT_EQ(e.bytes, image.size()) << "cursor image " << e.id;
    WORD hotX = 0xFFFF;
    WORD hotY = 0xFFFF;
    BITMAPINFOHEADER h{};
    ASSERT_TRUE(ReadAt(image, 0, hotX) && ReadAt(image, 2, hotY) && ReadAt(image, kHotSpotSize, h));
    EXPECT_EQ(0, hotX);
    EXPECT_EQ(0, hotY);
    EXPECT_EQ(40u, h.biSize);
    EXPECT_EQ(32, h.biWidth);
    EXPECT_EQ(64, h.biHeight);
    EXPECT_EQ(1, h.biPlanes);
    EXPECT_EQ(1, h.biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), h.biCompression);

    const std::size_t xorStart = kHotSpotSize + h.biSize + 2 * sizeof(RGBQUAD);
    ASSERT_EQ(xorStart + 2 * kMaskBytes, image.size());
    const auto xorBegin = image.begin() + static_cast<std::ptrdiff_t>(xorStart);
    const auto andBegin = xorBegin + static_cast<std::ptrdiff_t>(kMaskBytes);
    EXPECT_TRUE(std::all_of(xorBegin, andBegin, [](unsigned char b) { return b == 0x00; }))
        << "an XOR mask bit is set: the cursor would change a screen pixel";
    EXPECT_TRUE(std::all_of(andBegin, image.end(), [](unsigned char b) { return b == 0xFF; }))
        << "an AND mask bit is clear: the cursor would cover a screen pixel";
}

TEST_F(CursorIconResourceTest, SystemMakesAnInvisibleCursorWithHotSpotAtTheOrigin) {
    std::vector<GroupEntry> entries;
    ASSERT_NO_FATAL_FAILURE(Group(IDC_INVISIBLE, RT_GROUP_CURSOR, kTypeCursor, entries));
    ASSERT_EQ(1u, entries.size());
    std::vector<unsigned char> image = m_module.Bytes(MAKEINTRESOURCEA(entries[0].id), RT_CURSOR);
    HICON cursor = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), FALSE,
                                            0x00030000, 32, 32, LR_DEFAULTCOLOR);
    ASSERT_NE(nullptr, cursor) << "error " << GetLastError();
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(0u, info.xHotspot);
    EXPECT_EQ(0u, info.yHotspot);
    DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) {
        DeleteObject(info.hbmColor);
    }
    DestroyCursor(cursor);
}

TEST_F(CursorIconResourceTest, IconHas32And48PixelImages) {
    std::vector<GroupEntry> entries;
    ASSERT_NO_FATAL_FAILURE(Group(IDI_QUIBEL, RT_GROUP_ICON, kTypeIcon, entries));
    std::map<int, GroupEntry> bySize;
    for (const GroupEntry& e : entries) {
        EXPECT_EQ(e.width, e.height) << "icon image " << e.id << " is not square";
        bySize[e.width] = e;
    }
    ASSERT_EQ(1u, bySize.count(32)) << "no 32 x 32 image";
    ASSERT_EQ(1u, bySize.count(48)) << "no 48 x 48 image";
    for (const auto& [size, e] : bySize) {
        SCOPED_TRACE("icon image " + std::to_string(size) + " x " + std::to_string(size));
        std::vector<unsigned char> image = m_module.Bytes(MAKEINTRESOURCEA(e.id), RT_ICON);
        ASSERT_EQ(e.bytes, image.size());
        BITMAPINFOHEADER h{};
        ASSERT_TRUE(ReadAt(image, 0, h));
        EXPECT_EQ(size, h.biWidth);
        EXPECT_EQ(2 * size, h.biHeight) << "image and mask";
        EXPECT_EQ(e.bitCount, h.biBitCount);

        HICON icon = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE,
                                              0x00030000, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(nullptr, icon) << "the system refuses the image, error " << GetLastError();
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bm{};
        GetObjectA(info.hbmMask, sizeof bm, &bm);
        EXPECT_EQ(size, bm.bmWidth);
        DeleteObject(info.hbmMask);
        if (info.hbmColor != nullptr) {
            DeleteObject(info.hbmColor);
        }
        DestroyIcon(icon);
    }
}

TEST_F(CursorIconResourceTest, SystemPicksTheImageThatFitsEachSize) {
    const std::vector<unsigned char> group =
        m_module.Bytes(MAKEINTRESOURCEA(IDI_QUIBEL), RT_GROUP_ICON);
    ASSERT_FALSE(group.empty());
    std::vector<GroupEntry> entries;
    std::string error;
    ASSERT_TRUE(ReadGroup(group, kTypeIcon, entries, error)) << error;
    for (int size : {32, 48}) {
        const auto want = std::find_if(entries.begin(), entries.end(),
                                       [size](const GroupEntry& e) { return e.width == size; });
        ASSERT_NE(entries.end(), want);
        std::vector<unsigned char> copy = group;
        const int id = LookupIconIdFromDirectoryEx(copy.data(), TRUE, size, size, LR_DEFAULTCOLOR);
        EXPECT_EQ(want->id, id) << "for " << size << " x " << size;
    }
}

} // namespace
