// Shared pieces of the sprite tests: frame sheets built in memory, the static
// colours they paint with, and a sprite window to report to.
#pragma once

#include "Sprite.h"
#include "SpriteWnd.h"

#include "Canvas.h"
#include "DibBuilder.h"
#include "Display.h"
#include "GeometryPrinters.h"
#include "MessagePump.h"
#include "PixelGrab.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace spritetest {

using testsupport::Canvas;
using testsupport::DispatchWaiting;
using testsupport::IsPaletteDisplay;
using testsupport::PixelGrab;
using testsupport::ScreenBitsPerPixel;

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

// An 8-bit picture with every test sheet's colour table whose pixel (x, y) has
// index indexAt(x, y).
dib::DibBuilder SheetPicture(int nWidth, int nHeight, const std::function<BYTE(int, int)>& indexAt);

// Index pattern of the big test sheets: transparent columns and rows whose phase
// differs from cell to cell, every other pixel a colour that depends on x and y.
BYTE PatternIndex(int x, int y);

// The 1440 x 640 sheet of 9 x 4 frames of 160 x 160, loaded with a mask.
void LoadPatternSheet(CMyBitmap256& sheet, BOOL bMask = TRUE);
// A sheet of one solid colour index, with a mask.
void LoadSolidSheet(CMyBitmap256& sheet, int nWidth, int nHeight, BYTE index);

// Fills an area of a context with a solid colour (a static colour, exact at every depth).
void FillSolid(HDC hdc, const RECT& rc, COLORREF cr);
// Fills the context with a checkerboard of two static colours, 3 x 2 pixel squares.
void FillChecker(HDC hdc, int nWidth, int nHeight, COLORREF crA, COLORREF crB);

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

} // namespace spritetest
