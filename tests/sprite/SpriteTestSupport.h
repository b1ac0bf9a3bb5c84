// Shared pieces of the sprite tests: frame sheets built in memory, a sprite
// window to report to, and pixel read-back independent of the code under test.
#pragma once

#include "Sprite.h"
#include "SpriteWnd.h"

#include "GeometryPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace spritetest {

// Static colours of the system palette that the test sheets paint with.
const COLORREF kNavy = RGB(0, 0, 128);
const COLORREF kOlive = RGB(128, 128, 0);
const COLORREF kMaroon = RGB(128, 0, 0);
const COLORREF kTeal = RGB(0, 128, 128);
const COLORREF kBlue = RGB(0, 0, 255);

const BYTE kTransparent = 255;

// The colour-table entry every test sheet has at an index: the 20 static colours
// at 0-9 and 246-255, distinct colours in between.
RGBQUAD SheetColour(BYTE index);

// A packed 8-bit DIB (uncompressed) whose pixel (x, y) has index indexAt(x, y).
std::vector<BYTE> MakeSheetDIB(int nWidth, int nHeight,
                               const std::function<BYTE(int, int)>& indexAt);
// The same picture as a bitmap file in the temporary folder; returns its path.
std::string WriteSheetFile(const std::string& strName, const std::vector<BYTE>& dib);

// Index pattern of the big test sheets: transparent columns and rows whose phase
// differs from cell to cell, every other pixel a colour that depends on x and y.
BYTE PatternIndex(int x, int y);

// The 1440 x 640 sheet of 9 x 4 frames of 160 x 160, loaded with a mask.
void LoadPatternSheet(CMyBitmap256& sheet, BOOL bMask = TRUE);
// A sheet of one solid colour index, with a mask.
void LoadSolidSheet(CMyBitmap256& sheet, int nWidth, int nHeight, BYTE index);

// Pixels as 0x00BBGGRR colours (COLORREF), row by row, read by copying the area into a
// 32-bit DIB section.
class PixelGrab {
public:
    PixelGrab(HDC hdc, int x, int y, int nWidth, int nHeight);
    COLORREF At(int x, int y) const; // in the coordinates of the source context
    int Left() const { return m_x; }
    int Top() const { return m_y; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

private:
    int m_x, m_y, m_nWidth, m_nHeight;
    std::vector<COLORREF> m_pixels;
};

// A memory context holding a bitmap compatible with the screen.
class ScreenBuffer {
public:
    ScreenBuffer(int nWidth, int nHeight);
    ~ScreenBuffer();
    ScreenBuffer(const ScreenBuffer&) = delete;
    ScreenBuffer& operator=(const ScreenBuffer&) = delete;
    CDC& DC() { return m_dc; }
    HDC Hdc() const { return m_dc.m_hDC; }

private:
    CDC m_dc;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

// Fills an area of a context with a solid colour (a static colour, exact at every depth).
void FillSolid(HDC hdc, const RECT& rc, COLORREF cr);
// Fills the context with a checkerboard of two static colours, 3 x 2 pixel squares.
void FillChecker(HDC hdc, int nWidth, int nHeight, COLORREF crA, COLORREF crB);

int ScreenDepth();

// The dirty list of a window, from the head.
std::vector<RECT> DirtyRects(const CSpriteWnd& wnd);

// A visible top-level sprite window of the given size at (0, 0), made current.
class SpriteWindowFixture : public testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 400;
    void SetUp() override;
    void TearDown() override;
    CSpriteWnd* m_pWnd = nullptr;
};

// Runs the window messages that are waiting.
void PumpMessages();

} // namespace spritetest
