// Natively the pixels of a large bitmap take memory only where they are drawn on, and
// give it back when the bitmap is deleted: a screen-sized picture that nothing draws on
// (the screen's own, beside a display server's windows) costs no memory. Small and
// large bitmaps start black alike. A large 32-bit bitmap set wholly from an 8-bit DIB
// keeps its indices, a quarter of the memory, and reads and draws as one set row by row.
#include "BitmapPixels.h"
#include "Canvas.h"
#include "DibBuilder.h"
#include "ResidentMemory.h"
#include "ScreenContext.h"
#include "SelectedObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const long long kMiB = 1 << 20;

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

// 320 x 240 of 32 bits is 300 KiB: large enough for pages of its own.
const int kWidth = 320;
const int kHeight = 240;

struct Layout {
    const char* name;
    bool bTopDown;
    bool bRle8;
    bool bCutShort; // biSizeImage half the stream: the top rows are left as they were
};

const Layout kLayouts[] = {
    {"bottom-up", false, false, false},
    {"top-down", true, false, false},
    {"RLE8", false, true, false},
    {"RLE8 cut short", false, true, true},
};

dib::DibBuilder Picture(const Layout& layout) {
    dib::DibBuilder picture(kWidth, kHeight);
    for (int i = 0; i < 256; ++i)
        picture.SetColour(i, static_cast<BYTE>(i), static_cast<BYTE>(255 - i),
                          static_cast<BYTE>(i * 7));
    // Runs of four, so that RLE8 has runs to encode.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            picture.SetIndex(x, y, static_cast<BYTE>(x / 4 * 7 + y * 13));
    if (layout.bTopDown)
        picture.UseTopDown();
    if (layout.bRle8)
        picture.UseRle8();
    if (layout.bCutShort)
        picture.SetSizeImage(static_cast<DWORD>(picture.Pixels().size() / 2));
    return picture;
}

// A bitmap selected into a memory context of its own, for a scope.
class InContext {
public:
    explicit InContext(HBITMAP hBitmap) : m_selection(Made(m_dc), hBitmap) {}
    HDC Hdc() const { return m_dc.GetSafeHdc(); }

private:
    static CDC& Made(CDC& dc) {
        dc.CreateCompatibleDC(nullptr);
        return dc;
    }

    CDC m_dc;
    CSelectedObject m_selection;
};

// The picture's pixels as one SetDIBits of nLines rows from nStart takes them: the
// rows from there, or an RLE8 stream whole.
const BYTE* RowsFrom(const std::vector<BYTE>& pixels, bool bRle8, int nStart) {
    const size_t nStride = bRle8 ? 0 : (kWidth + 3) / 4 * 4;
    return pixels.data() + static_cast<size_t>(nStart) * nStride;
}

// The picture in a white bitmap of the screen's format through one SetDIBits of nRows
// rows at a time from row 0.
HBITMAP Converted(HDC hScreen, const dib::DibBuilder& picture, bool bRle8, int nRows) {
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, kWidth, kHeight);
    PatBlt(InContext(hBitmap).Hdc(), 0, 0, kWidth, kHeight, WHITENESS);
    const std::vector<BYTE> packed = picture.Packed();
    const std::vector<BYTE> pixels = picture.Pixels();
    const BITMAPINFO* pInfo = reinterpret_cast<const BITMAPINFO*>(packed.data());
    for (int nStart = 0; nStart < kHeight; nStart += nRows) {
        const int nLines = std::min(nRows, kHeight - nStart);
        EXPECT_EQ(SetDIBits(hScreen, hBitmap, static_cast<UINT>(nStart), static_cast<UINT>(nLines),
                            RowsFrom(pixels, bRle8, nStart), pInfo, DIB_RGB_COLORS),
                  nLines);
    }
    return hBitmap;
}

// What a bitmap gives through the calls that read it, each into a new bitmap of the
// screen's format or of one bit.
struct ReadCase {
    const char* name;
    testsupport::PixelFormat format;
    DWORD dwRop;
};

const ReadCase kReads[] = {
    {"BitBlt SRCCOPY", testsupport::PixelFormat::Screen, SRCCOPY},
    {"BitBlt SRCERASE", testsupport::PixelFormat::Screen, SRCERASE},
    {"BitBlt SRCAND", testsupport::PixelFormat::Screen, SRCAND},
    {"BitBlt SRCCOPY to one bit", testsupport::PixelFormat::Mono, SRCCOPY},
};

std::vector<DWORD> ReadThrough(HBITMAP hSource, const ReadCase& c) {
    testsupport::Canvas target(100, 60, c.format);
    PatBlt(target.Hdc(), 0, 0, 100, 60, WHITENESS);
    PatBlt(target.Hdc(), 0, 0, 50, 30, BLACKNESS);
    InContext source(hSource);
    // The source's background colour picks the white pixels of a monochrome copy.
    SetBkColor(source.Hdc(), GetPixel(source.Hdc(), 17, 11));
    EXPECT_TRUE(BitBlt(target.Hdc(), 5, 3, 90, 50, source.Hdc(), 11, 7, c.dwRop)) << c.name;
    return target.Pixels();
}

COLORREF PixelOf(HBITMAP hBitmap, int x, int y) {
    return GetPixel(InContext(hBitmap).Hdc(), x, y);
}

void PutPixel(HBITMAP hBitmap, int x, int y, COLORREF colour) {
    SetPixel(InContext(hBitmap).Hdc(), x, y, colour);
}

TEST(BitmapMemory, ABitmapSetWhollyReadsAsOneSetRowByRow) {
    testsupport::ScreenContext screen;
    HDC hScreen = screen.Dc().GetSafeHdc();
    for (const Layout& layout : kLayouts) {
        const dib::DibBuilder picture = Picture(layout);
        HBITMAP hWhole = Converted(hScreen, picture, layout.bRle8, kHeight);
        HBITMAP hByRows = Converted(hScreen, picture, layout.bRle8, 100);
        const POINT points[] = {{0, 0}, {319, 0}, {0, 239}, {319, 239}, {123, 45}};
        for (const POINT& pt : points)
            EXPECT_EQ(PixelOf(hWhole, pt.x, pt.y), PixelOf(hByRows, pt.x, pt.y))
                << layout.name << ": GetPixel at (" << pt.x << ", " << pt.y << ")";
        for (const ReadCase& c : kReads)
            EXPECT_EQ(ReadThrough(hWhole, c), ReadThrough(hByRows, c))
                << layout.name << ": " << c.name;
        // A write makes its pixels; what it did not touch stays the picture.
        PutPixel(hWhole, 200, 100, RGB(1, 2, 3));
        PutPixel(hByRows, 200, 100, RGB(1, 2, 3));
        EXPECT_EQ(testsupport::ReadPixels(hWhole), testsupport::ReadPixels(hByRows))
            << layout.name << ": GetBitmapBits after SetPixel";
        DeleteObject(hWhole);
        DeleteObject(hByRows);
    }
}

TEST(BitmapMemory, A32BitBitmapSetWhollyFromIndicesTakesAQuarterOfItsPixels) {
    testsupport::ScreenContext screen;
    HDC hScreen = screen.Dc().GetSafeHdc();
    if (GetDeviceCaps(hScreen, BITSPIXEL) != 32)
        GTEST_SKIP() << "the screen's bitmaps are of " << GetDeviceCaps(hScreen, BITSPIXEL)
                     << " bits: their pixels are the indices";
    // 2048 x 512: 4 MiB of 32-bit pixels, 1 MiB of indices.
    dib::DibBuilder picture(2048, 512);
    picture.FillIndices(7).SetColour(7, 10, 20, 30);
    const std::vector<BYTE> packed = picture.Packed();
    const std::vector<BYTE> pixels = picture.Pixels();
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, 2048, 512);
    const long long nBefore = ResidentAnonymous();
    ASSERT_EQ(SetDIBits(hScreen, hBitmap, 0, 512, pixels.data(),
                        reinterpret_cast<const BITMAPINFO*>(packed.data()), DIB_RGB_COLORS),
              512);
    const long long nSet = ResidentAnonymous();
    EXPECT_LT(nSet - nBefore, 2 * kMiB) << "set wholly: the indices, not 4 MiB of pixels";
    EXPECT_EQ(PixelOf(hBitmap, 2047, 511), RGB(10, 20, 30));
    PutPixel(hBitmap, 0, 0, RGB(1, 2, 3));
    EXPECT_GT(ResidentAnonymous() - nBefore, 4 * kMiB - kMiB / 2) << "drawn on: its pixels";
    EXPECT_EQ(PixelOf(hBitmap, 2047, 511), RGB(10, 20, 30)) << "drawn on";
    DeleteObject(hBitmap);
}

} // namespace
