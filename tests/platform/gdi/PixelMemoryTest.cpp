// Natively the pixels of a large bitmap take memory only where they are drawn on, and
// give it back when the bitmap is deleted: a screen-sized picture that nothing draws on
// (the screen's own, beside a display server's windows) costs no memory. Small and
// large bitmaps start black alike.
#include "ScreenContext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const long long kMiB = 1 << 20;

// The process's resident anonymous memory in bytes: RssAnon of /proc/self/status.
long long ResidentAnonymous() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("RssAnon:", 0) == 0) {
            std::istringstream fields(line.substr(8));
            long long nKiB = 0;
            fields >> nKiB;
            return nKiB * 1024;
        }
    ADD_FAILURE() << "no RssAnon in /proc/self/status";
    return 0;
}

struct SizeCase {
    const char* name;
    int nWidth;
    int nHeight;
};

const SizeCase kSizes[] = {
    {"64 x 64", 64, 64},
    {"one row of 4096", 4096, 1},
    {"512 x 128, 256 KiB at 32 bits", 512, 128},
    {"2048 x 2048", 2048, 2048},
};

TEST(BitmapMemory, ANewBitmapIsBlackWhateverItsSize) {
    testsupport::ScreenContext screen;
    for (const SizeCase& c : kSizes) {
        HBITMAP hBitmap = CreateCompatibleBitmap(screen.Dc().GetSafeHdc(), c.nWidth, c.nHeight);
        ASSERT_NE(hBitmap, nullptr) << c.name;
        const LONG nBytes = GetBitmapBits(hBitmap, 0, nullptr);
        std::vector<BYTE> bits(static_cast<size_t>(nBytes), 0xAB);
        EXPECT_EQ(GetBitmapBits(hBitmap, nBytes, bits.data()), nBytes) << c.name;
        EXPECT_EQ(bits, std::vector<BYTE>(bits.size(), 0)) << c.name << ": not all black";
        DeleteObject(hBitmap);
    }
}

// A 2048 x 2048 bitmap of the screen's format: 4 MiB at 8 bits, 16 MiB at 32.
TEST(BitmapMemory, ALargeBitmapTakesMemoryWhereDrawnAndGivesItBack) {
    testsupport::ScreenContext screen;
    const long long nBefore = ResidentAnonymous();
    HBITMAP hBitmap = CreateCompatibleBitmap(screen.Dc().GetSafeHdc(), 2048, 2048);
    ASSERT_NE(hBitmap, nullptr);
    const long long nBytes = GetBitmapBits(hBitmap, 0, nullptr);
    const long long nMade = ResidentAnonymous();
    EXPECT_LT(nMade - nBefore, kMiB) << "made, not drawn on: " << nBytes << " bytes of pixels";

    HDC hdcMem = CreateCompatibleDC(screen.Dc().GetSafeHdc());
    HGDIOBJ hOld = SelectObject(hdcMem, hBitmap);
    ASSERT_TRUE(PatBlt(hdcMem, 0, 512, 2048, 1024, WHITENESS));
    const long long nHalf = ResidentAnonymous();
    EXPECT_GT(nHalf - nMade, nBytes / 2 - kMiB) << "half of its rows drawn on";
    EXPECT_LT(nHalf - nMade, nBytes / 2 + kMiB) << "half of its rows drawn on";

    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
    DeleteObject(hBitmap);
    EXPECT_LT(ResidentAnonymous() - nMade, kMiB) << "deleted";
}

} // namespace
