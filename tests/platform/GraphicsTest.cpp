// The pixel algebra and palette behaviour that the drawing code relies on, through
// the framework's graphics wrappers; results are read back with the system's own
// calls where the wrappers must not be their own witnesses.
#include "Bitmap.h"
#include "Canvas.h"
#include "Colour.h"
#include "DC.h"
#include "Display.h"
#include "GeometryPrinters.h"
#include "MessagePump.h"
#include "Palette.h"
#include "Pen.h"
#include "Rgn.h"
#include "StaticColours.h"
#include "WindowDC.h"
#include "WineDeviation.h"
#include "Wnd.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

// The bits of a device pixel that carry colour: one byte of indices on a palette
// display, three bytes of red, green and blue on a true-colour one.
DWORD ColourMask() {
    return IsPaletteDisplay() ? 0xFFu : 0x00FFFFFFu;
}

// The colour bits of every pixel of a canvas.
std::vector<DWORD> ColourBits(const Canvas& canvas) {
    std::vector<DWORD> pixels = canvas.Pixels();
    for (DWORD& value : pixels)
        value &= ColourMask();
    return pixels;
}

void Fill(Canvas& canvas, DWORD value) {
    canvas.SetPixels(
        std::vector<DWORD>(static_cast<size_t>(canvas.Width() * canvas.Height()), value));
}

// A monochrome bitmap of one row from a string of '0' and '1', selected into a
// memory context of its own.
class MonoRow {
public:
    explicit MonoRow(const char* bits) : m_width(static_cast<int>(std::string(bits).size())) {
        std::vector<BYTE> bytes(static_cast<size_t>((m_width + 15) / 16 * 2), 0);
        for (int x = 0; x < m_width; ++x)
            if (bits[x] == '1')
                bytes[static_cast<size_t>(x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
        m_bCreated = m_dc.CreateCompatibleDC(nullptr) &&
                     m_bitmap.CreateBitmap(m_width, 1, 1, 1, bytes.data());
        if (m_bCreated)
            m_hOld = m_dc.SelectObject(&m_bitmap);
    }
    ~MonoRow() {
        if (m_hOld != nullptr)
            m_dc.SelectObject(m_hOld);
    }
    bool Created() const { return m_bCreated && m_hOld != nullptr; }
    CDC& Dc() { return m_dc; }
    int Width() const { return m_width; }

private:
    int m_width;
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_hOld = nullptr;
    bool m_bCreated = false;
};

// The device pixel of a colour, as the screen stores it.
DWORD DevicePixelOf(COLORREF colour) {
    Canvas one(1, 1);
    SetPixel(one.Hdc(), 0, 0, colour);
    return ColourBits(one)[0];
}

TEST(MemoryContext, StartsWithBlackTextOnWhiteAtTheScreenDepth) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(GetTextColor(dc.GetSafeHdc()), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc.GetSafeHdc()), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), ScreenBitsPerPixel());

    CClientDC screen(nullptr);
    CDC fromScreen;
    ASSERT_TRUE(fromScreen.CreateCompatibleDC(&screen));
    EXPECT_EQ(GetTextColor(fromScreen.GetSafeHdc()), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(fromScreen.GetSafeHdc()), RGB(255, 255, 255));
    EXPECT_EQ(fromScreen.GetDeviceCaps(BITSPIXEL), ScreenBitsPerPixel());
}

TEST(MemoryContext, DeletesItsContextOnce) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HDC hDC = dc.GetSafeHdc();
    EXPECT_EQ(GetObjectType(hDC), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_TRUE(dc.DeleteDC());
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
    EXPECT_EQ(GetObjectType(hDC), 0u) << "the context must be gone";
    EXPECT_FALSE(dc.DeleteDC()) << "nothing left to delete";
}

TEST(MemoryContext, ClipBoxIsTheSelectedBitmapsExtent) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    RECT rc = {};
    EXPECT_EQ(dc.GetClipBox(&rc), SIMPLEREGION);
    EXPECT_EQ(rc.right - rc.left, 1) << "a new memory context holds a 1 x 1 bitmap";

    CClientDC screen(nullptr);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 37, 23));
    HGDIOBJ hOld = dc.SelectObject(&bitmap);
    ASSERT_NE(hOld, nullptr);
    EXPECT_EQ(dc.GetClipBox(&rc), SIMPLEREGION);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 37);
    EXPECT_EQ(rc.bottom, 23);

    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(5, 6, 50, 10));
    EXPECT_NE(dc.SelectClipRgn(&region), ERROR);
    dc.GetClipBox(&rc);
    EXPECT_EQ(rc.left, 5);
    EXPECT_EQ(rc.top, 6);
    EXPECT_EQ(rc.right, 37) << "the clip region is cut to the bitmap";
    EXPECT_EQ(rc.bottom, 10);

    EXPECT_NE(dc.SelectClipRgn(nullptr), ERROR);
    dc.GetClipBox(&rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 37) << "removing the clip region gives the whole bitmap again";
    EXPECT_EQ(rc.bottom, 23);
    dc.SelectObject(hOld);
}

TEST(MemoryContext, ClippedTransferLeavesPixelsOutsideTheRegion) {
    Canvas dst(4, 1);
    Canvas src(4, 1);
    ASSERT_TRUE(dst.IsValid() && src.IsValid());
    Fill(dst, 0);
    Fill(src, ColourMask());
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(1, 0, 3, 1));
    dst.DC().SelectClipRgn(&region);
    ASSERT_TRUE(dst.DC().BitBlt(0, 0, 4, 1, &src.DC(), 0, 0, SRCCOPY));
    dst.DC().SelectClipRgn(nullptr);
    std::vector<DWORD> expected = {0, ColourMask(), ColourMask(), 0};
    EXPECT_EQ(ColourBits(dst), expected);
}

TEST(WindowContext, ClipBoxIsTheVisiblePartOfTheClientArea) {
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                  100, 80, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    // A child with a context of its own that reaches 40 pixels past its parent's right
    // edge and 30 past its bottom.
    LPCSTR className = CWnd::RegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, nullptr);
    CWnd child;
    ASSERT_TRUE(
        child.CreateEx(0, className, "", WS_CHILD | WS_VISIBLE, 60, 50, 80, 60, parent, nullptr));
    {
        CClientDC dc(&child);
        RECT rc = {};
        EXPECT_NE(dc.GetClipBox(&rc), ERROR);
        EXPECT_EQ(rc.left, 0);
        EXPECT_EQ(rc.top, 0);
        EXPECT_EQ(rc.right, 40) << "the part inside the parent";
        EXPECT_EQ(rc.bottom, 30);
    }
    DestroyWindow(parent);
    EXPECT_EQ(child.m_hWnd, nullptr) << "the child went with its parent";
}

TEST(CompatibleBitmap, WhiteIsAllOnesAndBlacknessAllZeros) {
    EXPECT_EQ(DevicePixelOf(RGB(255, 255, 255)), ColourMask())
        << "white must be all bits 1 in the screen's format";
    EXPECT_EQ(DevicePixelOf(RGB(0, 0, 0)), 0u);

    Canvas bitmap(5, 3);
    ASSERT_TRUE(bitmap.IsValid());
    Fill(bitmap, ColourMask());
    ASSERT_TRUE(bitmap.DC().PatBlt(0, 0, 5, 3, BLACKNESS));
    EXPECT_EQ(ColourBits(bitmap), std::vector<DWORD>(15, 0u)) << "BLACKNESS over the whole bitmap";

    if (IsPaletteDisplay()) {
        PALETTEENTRY entry = {};
        CClientDC screen(nullptr);
        ASSERT_EQ(screen.GetSystemPaletteEntries(255, 1, &entry), 1u);
        EXPECT_EQ(ColourOf(entry), RGB(255, 255, 255)) << "system palette entry 255 is white";
        ASSERT_EQ(screen.GetSystemPaletteEntries(0, 1, &entry), 1u);
        EXPECT_EQ(ColourOf(entry), RGB(0, 0, 0)) << "system palette entry 0 is black";
    }
}

// The raster operations on raw device pixels: each case is one pixel of a row.
TEST(BlockTransfer, RasterOperationsCombineThePixelBits) {
    const DWORD ones = ColourMask();
    const DWORD a = IsPaletteDisplay() ? 0x5Au : 0x5A3C96u;
    const DWORD b = IsPaletteDisplay() ? 0xC3u : 0xC36699u;
    const DWORD values[] = {0, ones, a, b};
    std::vector<DWORD> src;
    std::vector<DWORD> dst;
    for (DWORD s : values)
        for (DWORD d : values) {
            src.push_back(s);
            dst.push_back(d);
        }
    const int width = static_cast<int>(src.size());

    struct Rop {
        DWORD code;
        const char* name;
        DWORD (*apply)(DWORD s, DWORD d);
    } rops[] = {
        {SRCCOPY, "SRCCOPY", [](DWORD s, DWORD) { return s; }},
        {SRCAND, "SRCAND", [](DWORD s, DWORD d) { return s & d; }},
        {SRCERASE, "SRCERASE", [](DWORD s, DWORD d) { return s & ~d; }},
    };
    EXPECT_EQ(SRCCOPY, 0x00CC0020u);
    EXPECT_EQ(SRCAND, 0x008800C6u);
    EXPECT_EQ(SRCERASE, 0x00440328u);

    Canvas source(width, 1);
    Canvas target(width, 1);
    ASSERT_TRUE(source.IsValid() && target.IsValid());
    source.SetPixels(src);
    for (const Rop& rop : rops) {
        target.SetPixels(dst);
        ASSERT_TRUE(target.DC().BitBlt(0, 0, width, 1, &source.DC(), 0, 0, rop.code)) << rop.name;
        std::vector<DWORD> got = ColourBits(target);
        for (int i = 0; i < width; ++i) {
            size_t n = static_cast<size_t>(i);
            DWORD expected = rop.apply(src[n], dst[n]) & ones;
            EXPECT_EQ(got[n], expected)
                << rop.name << " of source " << Hex(src[n]) << " onto destination " << Hex(dst[n])
                << " gave " << Hex(got[n]) << ", expected " << Hex(expected);
        }
    }
    target.SetPixels(dst);
    ASSERT_TRUE(target.DC().PatBlt(0, 0, width, 1, BLACKNESS));
    EXPECT_EQ(ColourBits(target), std::vector<DWORD>(src.size(), 0u)) << "BLACKNESS";
}

TEST(BlockTransfer, MonochromeSourceTakesTheDestinationsColours) {
    MonoRow mask("1001101");
    Canvas target(mask.Width(), 1);
    ASSERT_TRUE(mask.Created() && target.IsValid());
    const DWORD a = IsPaletteDisplay() ? 0x5Au : 0x5A3C96u;
    Fill(target, a);
    ASSERT_TRUE(target.DC().BitBlt(0, 0, mask.Width(), 1, &mask.Dc(), 0, 0, SRCCOPY));
    const DWORD W = ColourMask();
    std::vector<DWORD> expected = {W, 0, 0, W, W, 0, W};
    EXPECT_EQ(ColourBits(target), expected)
        << "with the new context's colours a 1 bit gives white (all ones), a 0 bit black (0)";

    // Other colours in the destination: 1 bits take the background, 0 bits the text colour.
    HDC hDst = target.DC().GetSafeHdc();
    SetBkColor(hDst, RGB(0, 0, 255));
    SetTextColor(hDst, RGB(255, 0, 0));
    // The source context's own colours play no part.
    SetBkColor(mask.Dc().GetSafeHdc(), RGB(0, 255, 0));
    SetTextColor(mask.Dc().GetSafeHdc(), RGB(255, 255, 0));
    Fill(target, 0);
    ASSERT_TRUE(target.DC().BitBlt(0, 0, mask.Width(), 1, &mask.Dc(), 0, 0, SRCCOPY));
    const char* bits = "1001101";
    for (int x = 0; x < mask.Width(); ++x) {
        COLORREF expectedColour = bits[x] == '1' ? RGB(0, 0, 255) : RGB(255, 0, 0);
        EXPECT_EQ(target.DC().GetPixel(x, 0), expectedColour)
            << "pixel " << x << " from mask bit " << bits[x];
    }
}

// The transparent draw: the mask, then the picture, both with SRCERASE; and the
// silhouette: the mask alone with SRCAND.
TEST(BlockTransfer, MaskedDrawsKeepTheDestinationWhereTheMaskIsOne) {
    const DWORD W = ColourMask();
    const DWORD a = IsPaletteDisplay() ? 0x5Au : 0x5A3C96u;
    const DWORD b = IsPaletteDisplay() ? 0xC3u : 0xC36699u;
    // Picture pixels; white (all ones) is transparent, which its mask bit 1 says.
    const std::vector<DWORD> picture = {a, W, b, W, 0, W};
    MonoRow mask("010101");
    const std::vector<DWORD> background = {b, a, 0, W, a, 0};
    Canvas image(6, 1);
    Canvas target(6, 1);
    ASSERT_TRUE(mask.Created() && image.IsValid() && target.IsValid());
    image.SetPixels(picture);

    target.SetPixels(background);
    ASSERT_TRUE(target.DC().BitBlt(0, 0, 6, 1, &mask.Dc(), 0, 0, SRCERASE));
    ASSERT_TRUE(target.DC().BitBlt(0, 0, 6, 1, &image.DC(), 0, 0, SRCERASE));
    std::vector<DWORD> expected = {a, a, b, W, 0, 0};
    EXPECT_EQ(ColourBits(target), expected)
        << "picture where the mask is 0, background where it is 1";

    target.SetPixels(background);
    ASSERT_TRUE(target.DC().BitBlt(0, 0, 6, 1, &mask.Dc(), 0, 0, SRCAND));
    expected = {0, a, 0, W, 0, 0};
    EXPECT_EQ(ColourBits(target), expected)
        << "black where the mask is 0, background where it is 1";
}

TEST(MonochromeBitmap, GetPixelIsBlackForZeroWhiteForOneInvalidOutside) {
    MonoRow mask("0110");
    ASSERT_TRUE(mask.Created());
    CDC& dc = mask.Dc();
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(2, 0), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(3, 0), RGB(0, 0, 0));
    const POINT outside[] = {{-1, 0}, {4, 0}, {0, -1}, {0, 1}, {100, 100}};
    for (POINT pt : outside)
        EXPECT_EQ(dc.GetPixel(pt.x, pt.y), CLR_INVALID) << "point " << pt;
}

// A packed 8-bit DIB of 4 x 2 pixels with a colour table of four entries.
struct Dib8 {
    BITMAPINFOHEADER header;
    RGBQUAD colours[4];
};

Dib8 MakeDib8(DWORD compression, DWORD sizeImage, const RGBQUAD (&colours)[4]) {
    Dib8 dib = {};
    dib.header.biSize = sizeof(BITMAPINFOHEADER);
    dib.header.biWidth = 4;
    dib.header.biHeight = 2;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 8;
    dib.header.biCompression = compression;
    dib.header.biSizeImage = sizeImage;
    dib.header.biClrUsed = 4;
    for (int i = 0; i < 4; ++i)
        dib.colours[i] = colours[i];
    return dib;
}

// Bottom-up rows: the bottom row holds indices 0 1 2 3, the top row 3 3 1 0.
const BYTE kPlainPixels[] = {0, 1, 2, 3, 3, 3, 1, 0};
const BYTE kRle8Pixels[] = {0, 4, 0, 1, 2, 3, 0, 0, 2, 3, 1, 1, 1, 0, 0, 0, 0, 1};
const int kTopRow[] = {3, 3, 1, 0};
const int kBottomRow[] = {0, 1, 2, 3};

TEST(DeviceBitmap, SetDIBitsConvertsPlainAndRle8ThroughTheRealisedPalette) {
    const RGBQUAD colours[4] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {0, 0, 255, 0}, {255, 0, 0, 0}};
    const COLORREF asColour[4] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255)};
    struct Case {
        const char* name;
        DWORD compression;
        const BYTE* bits;
        DWORD size;
    } cases[] = {{"uncompressed", BI_RGB, kPlainPixels, sizeof kPlainPixels},
                 {"BI_RLE8", BI_RLE8, kRle8Pixels, sizeof kRle8Pixels}};

    struct {
        WORD version;
        WORD count;
        PALETTEENTRY entries[4];
    } logPalette = {0x300, 4, {}};
    for (int i = 0; i < 4; ++i)
        logPalette.entries[i] = {colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue,
                                 PC_NOCOLLAPSE};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(reinterpret_cast<const LOGPALETTE*>(&logPalette)));

    for (const Case& c : cases) {
        Dib8 dib = MakeDib8(c.compression, c.size, colours);
        CClientDC screen(nullptr);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 4, 2));
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        HPALETTE hOld = dc.SelectPalette(&palette, FALSE);
        dc.RealizePalette();
        EXPECT_EQ(bitmap.SetDIBits(&dc, 0, 2, c.bits, reinterpret_cast<const BITMAPINFO*>(&dib),
                                   DIB_RGB_COLORS),
                  2)
            << c.name << ": rows converted";
        dc.SelectPalette(hOld, FALSE);
        HGDIOBJ hOldBitmap = dc.SelectObject(&bitmap);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(dc.GetPixel(x, 0), asColour[kTopRow[x]]) << c.name << ", top row, x " << x;
            EXPECT_EQ(dc.GetPixel(x, 1), asColour[kBottomRow[x]])
                << c.name << ", bottom row, x " << x;
        }
        dc.SelectObject(hOldBitmap);
    }
}

TEST(MonochromeBitmap, SetDIBitsTurnsBlackIntoZeroAndWhiteIntoOne) {
    // All entries black but one white, as the mask is made.
    const RGBQUAD colours[4] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    Dib8 dib = MakeDib8(BI_RGB, sizeof kPlainPixels, colours);
    CBitmap mask;
    ASSERT_TRUE(mask.CreateBitmap(4, 2, 1, 1, nullptr));
    CClientDC screen(nullptr);
    EXPECT_EQ(mask.SetDIBits(&screen, 0, 2, kPlainPixels, reinterpret_cast<const BITMAPINFO*>(&dib),
                             DIB_RGB_COLORS),
              2);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = dc.SelectObject(&mask);
    for (int x = 0; x < 4; ++x) {
        COLORREF top = kTopRow[x] == 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
        COLORREF bottom = kBottomRow[x] == 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
        EXPECT_EQ(dc.GetPixel(x, 0), top) << "top row, x " << x;
        EXPECT_EQ(dc.GetPixel(x, 1), bottom) << "bottom row, x " << x;
    }
    dc.SelectObject(hOld);
}

// On a true-colour display the call fails, and the documentation says nothing of the
// entries then.
const WineDeviation kStaticsWithoutPalette = {
    "fills in the static colours though it reports no system palette"};

TEST(Palette, SystemPaletteHoldsTheStaticColours) {
    CClientDC screen(nullptr);
    PALETTEENTRY entries[256];
    std::memset(entries, 0x55, sizeof entries);
    UINT count = screen.GetSystemPaletteEntries(0, 256, entries);
    const bool bPalette = IsPaletteDisplay();
    EXPECT_EQ(count, bPalette ? 256u : 0u);
    for (int i = 0; i < kStaticColourCount; ++i) {
        const int nIndex = StaticPaletteIndex(i);
        const COLORREF colour = ColourOf(entries[nIndex]);
        if (bPalette)
            EXPECT_EQ(colour, kStaticColours[i]) << "system palette entry " << nIndex;
        else
            EXPECT_ON_WINE(colour == kStaticColours[i], kStaticsWithoutPalette)
                << "system palette entry " << nIndex << " is " << Hex(colour);
    }
}

// A palette like the saver window's: the static colours at both ends, colours of
// the art between them, all of them new to the system palette.
class PaletteOf256 {
public:
    explicit PaletteOf256(int seed) {
        m_log.version = 0x300;
        m_log.count = 256;
        for (int i = 0; i < 256; ++i) {
            PALETTEENTRY& e = m_log.entries[i];
            if (i < 10 || i >= 246) {
                COLORREF c = StaticColourAt(i);
                e = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
            } else {
                e = {static_cast<BYTE>(i), static_cast<BYTE>((i * 3 + seed) & 0xFF),
                     static_cast<BYTE>((seed * 7 + 11) & 0xFF), PC_NOCOLLAPSE};
            }
        }
        m_bCreated = m_palette.CreatePalette(reinterpret_cast<const LOGPALETTE*>(&m_log));
    }
    bool Created() const { return m_bCreated; }
    CPalette& Get() { return m_palette; }

private:
    struct {
        WORD version;
        WORD count;
        PALETTEENTRY entries[256];
    } m_log;
    CPalette m_palette;
    bool m_bCreated = false;
};

class ForegroundWindow : public testing::Test {
protected:
    void SetUp() override {
        m_hWnd = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 64,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        SetForegroundWindow(m_hWnd);
        DispatchWaiting();
    }
    void TearDown() override {
        DestroyWindow(m_hWnd);
        CWnd::DeleteTempMap();
    }
    CWnd* Wnd() { return CWnd::FromHandle(m_hWnd); }

    HWND m_hWnd = nullptr;
};

TEST_F(ForegroundWindow, SelectPaletteReturnsThePreviousPalette) {
    PaletteOf256 first(1);
    PaletteOf256 second(2);
    ASSERT_TRUE(first.Created() && second.Created());
    CClientDC dc(Wnd());
    HPALETTE hDefault = dc.SelectPalette(&first.Get(), FALSE);
    EXPECT_EQ(hDefault, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    EXPECT_EQ(dc.SelectPalette(&second.Get(), FALSE), first.Get().GetSafeHandle());
    EXPECT_EQ(dc.SelectPalette(hDefault, FALSE), second.Get().GetSafeHandle());
    EXPECT_EQ(dc.SelectPalette(static_cast<HPALETTE>(nullptr), FALSE), nullptr)
        << "a null palette selects nothing";
}

TEST_F(ForegroundWindow, RealizePaletteCountsTheEntriesMappedAnew) {
    PaletteOf256 palette(3);
    PaletteOf256 other(4);
    ASSERT_TRUE(palette.Created() && other.Created());
    CClientDC dc(Wnd());
    HPALETTE hOld = dc.SelectPalette(&palette.Get(), FALSE);
    UINT first = dc.RealizePalette();
    UINT again = dc.RealizePalette();
    dc.SelectPalette(&other.Get(), FALSE);
    UINT changed = dc.RealizePalette();
    dc.SelectPalette(hOld, FALSE);
    if (IsPaletteDisplay()) {
        EXPECT_GT(first, 0u) << "a new palette realised in the foreground maps entries";
        EXPECT_EQ(again, 0u) << "realising the same palette again maps nothing new";
        EXPECT_GT(changed, 0u) << "a palette of other colours maps entries again";
    } else {
        // Without a system palette nothing is ever mapped: a true-colour display never
        // asks for a repaint because of palette changes.
        EXPECT_EQ(first, 0u);
        EXPECT_EQ(again, 0u);
        EXPECT_EQ(changed, 0u);
    }
}

TEST(Pen, InsideFrameOutlineWithTheHollowBrush) {
    Canvas target(20, 20);
    ASSERT_TRUE(target.IsValid());
    ASSERT_TRUE(target.DC().PatBlt(0, 0, 20, 20, BLACKNESS));
    CPen pen(PS_INSIDEFRAME, 2, RGB(255, 0, 0));
    ASSERT_NE(pen.GetSafeHandle(), nullptr);
    HGDIOBJ hOldPen = target.DC().SelectObject(&pen);
    HGDIOBJ hOldBrush = target.DC().SelectStockObject(NULL_BRUSH);
    ASSERT_NE(hOldPen, nullptr);
    ASSERT_NE(hOldBrush, nullptr);
    ASSERT_TRUE(target.DC().RoundRect(2, 2, 18, 18, 4, 4));
    target.DC().SelectObject(hOldBrush);
    target.DC().SelectObject(hOldPen);
    CDC& dc = target.DC();
    EXPECT_EQ(dc.GetPixel(10, 2), RGB(255, 0, 0)) << "top edge";
    EXPECT_EQ(dc.GetPixel(10, 3), RGB(255, 0, 0)) << "second line of a 2-pixel pen";
    EXPECT_EQ(dc.GetPixel(17, 10), RGB(255, 0, 0)) << "right edge, inside the rectangle";
    EXPECT_EQ(dc.GetPixel(18, 10), RGB(0, 0, 0)) << "outside the rectangle";
    EXPECT_EQ(dc.GetPixel(1, 10), RGB(0, 0, 0)) << "outside the rectangle";
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(0, 0, 0)) << "the hollow brush leaves the inside";
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 0, 0)) << "the rounded corner";
}

TEST(GdiObject, WrapperDeletesItsHandle) {
    HGDIOBJ hPen = nullptr;
    HGDIOBJ hBitmap = nullptr;
    HGDIOBJ hRgn = nullptr;
    {
        CPen pen(PS_INSIDEFRAME, 1, PALETTEINDEX(3));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 1, nullptr));
        CRgn rgn;
        ASSERT_TRUE(rgn.CreateRectRgn(0, 0, 4, 4));
        hPen = pen.GetSafeHandle();
        hBitmap = bitmap.GetSafeHandle();
        hRgn = rgn.GetSafeHandle();
        EXPECT_EQ(GetObjectType(hPen), static_cast<DWORD>(OBJ_PEN));
        EXPECT_EQ(GetObjectType(hBitmap), static_cast<DWORD>(OBJ_BITMAP));
        EXPECT_EQ(GetObjectType(hRgn), static_cast<DWORD>(OBJ_REGION));
    }
    EXPECT_EQ(GetObjectType(hPen), 0u) << "the pen must be deleted with its wrapper";
    EXPECT_EQ(GetObjectType(hBitmap), 0u) << "the bitmap must be deleted with its wrapper";
    EXPECT_EQ(GetObjectType(hRgn), 0u) << "the region must be deleted with its wrapper";
}

TEST(GdiObject, AttachDeletesTheFormerHandleButKeepsItsOwn) {
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
    HGDIOBJ hFirst = pen.GetSafeHandle();
    EXPECT_TRUE(pen.Attach(hFirst));
    EXPECT_EQ(GetObjectType(hFirst), static_cast<DWORD>(OBJ_PEN)) << "its own handle once more";
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(4, 5, 6)));
    EXPECT_NE(pen.GetSafeHandle(), hFirst);
    EXPECT_EQ(GetObjectType(hFirst), 0u) << "the former pen must be deleted";
    HGDIOBJ hSecond = pen.Detach();
    EXPECT_EQ(pen.GetSafeHandle(), nullptr);
    EXPECT_EQ(GetObjectType(hSecond), static_cast<DWORD>(OBJ_PEN)) << "detached, not deleted";
    DeleteObject(hSecond);
}

TEST(MemoryContext, NullObjectsSelectNothing) {
    Canvas bitmap(3, 3);
    ASSERT_TRUE(bitmap.IsValid());
    HDC hDC = bitmap.DC().GetSafeHdc();
    HGDIOBJ hBitmap = GetCurrentObject(hDC, OBJ_BITMAP);
    HGDIOBJ hPalette = GetCurrentObject(hDC, OBJ_PAL);
    EXPECT_EQ(bitmap.DC().SelectObject(static_cast<CBitmap*>(nullptr)), nullptr);
    EXPECT_EQ(bitmap.DC().SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    EXPECT_EQ(bitmap.DC().SelectObject(static_cast<HGDIOBJ>(nullptr)), nullptr);
    EXPECT_EQ(bitmap.DC().SelectPalette(static_cast<CPalette*>(nullptr), FALSE), nullptr);
    EXPECT_EQ(GetCurrentObject(hDC, OBJ_BITMAP), hBitmap);
    EXPECT_EQ(GetCurrentObject(hDC, OBJ_PAL), hPalette);
}

} // namespace
