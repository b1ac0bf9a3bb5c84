// Memory device contexts: what a new one holds, what SelectObject gives back, and that
// a bitmap is selected in one context at a time.
#include "Bitmap.h"
#include "BitmapPixels.h"
#include "Canvas.h"
#include "CaseName.h"
#include "DC.h"
#include "Display.h"
#include "Palette.h"
#include "Pen.h"
#include "ScreenContext.h"
#include "WineDeviation.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using namespace testsupport;
using conformance::CaseName;

namespace {

TEST(MemoryContext, StartsWithBlackTextOnWhiteAtTheScreenDepth) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(GetTextColor(dc.GetSafeHdc()), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc.GetSafeHdc()), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), ScreenBitsPerPixel());

    ScreenContext screen;
    CDC fromScreen;
    ASSERT_TRUE(fromScreen.CreateCompatibleDC(&screen.Dc()));
    EXPECT_EQ(GetTextColor(fromScreen.GetSafeHdc()), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(fromScreen.GetSafeHdc()), RGB(255, 255, 255));
    EXPECT_EQ(fromScreen.GetDeviceCaps(BITSPIXEL), ScreenBitsPerPixel());
}

TEST(MemoryContext, StartsWithTheDefaultObjects) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HDC hDC = dc.GetSafeHdc();
    const BitmapFormat bitmap = FormatOf(static_cast<HBITMAP>(GetCurrentObject(hDC, OBJ_BITMAP)));
    EXPECT_EQ(bitmap.nWidth, 1) << "a 1 x 1 monochrome bitmap";
    EXPECT_EQ(bitmap.nHeight, 1);
    EXPECT_EQ(bitmap.nBitsPerPixel, 1);
    EXPECT_EQ(GetCurrentObject(hDC, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(hDC, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(hDC, OBJ_PAL), GetStockObject(DEFAULT_PALETTE));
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

// Two objects of one kind, selected in turn: each selection gives back the one it
// replaced, and the context's own object goes back in last.
struct SelectionCase {
    const char* name;
    UINT nKind; // for GetCurrentObject
    std::function<HGDIOBJ(int nWhich)> make;
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

HGDIOBJ NewMonoBitmap(int nWhich) {
    CBitmap bitmap;
    bitmap.CreateBitmap(2 + nWhich, 2, 1, 1, nullptr);
    return bitmap.Detach();
}

HGDIOBJ NewScreenBitmap(int nWhich) {
    ScreenContext screen;
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen.Dc(), 2 + nWhich, 2);
    return bitmap.Detach();
}

HGDIOBJ NewPen(int nWhich) {
    CPen pen;
    pen.CreatePen(PS_INSIDEFRAME, 1 + nWhich, RGB(255, 0, 0));
    return pen.Detach();
}

HGDIOBJ StockBrush(int nWhich) {
    return GetStockObject(nWhich == 0 ? NULL_BRUSH : BLACK_BRUSH);
}

const SelectionCase kSelectionCases[] = {
    {"MonoBitmaps", OBJ_BITMAP, NewMonoBitmap},
    {"ScreenBitmaps", OBJ_BITMAP, NewScreenBitmap},
    {"Pens", OBJ_PEN, NewPen},
    {"StockBrushes", OBJ_BRUSH, StockBrush},
};

class MemoryContextSelection : public testing::TestWithParam<SelectionCase> {};

TEST_P(MemoryContextSelection, ReturnsTheObjectItReplaces) {
    const SelectionCase& c = GetParam();
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HGDIOBJ hFirst = c.make(0);
    HGDIOBJ hSecond = c.make(1);
    ASSERT_NE(hFirst, nullptr);
    ASSERT_NE(hSecond, nullptr);
    HGDIOBJ hOwn = GetCurrentObject(dc.GetSafeHdc(), c.nKind);
    EXPECT_EQ(dc.SelectObject(hFirst), hOwn) << "the first selection gives the context's own";
    EXPECT_EQ(dc.SelectObject(hSecond), hFirst);
    EXPECT_EQ(GetCurrentObject(dc.GetSafeHdc(), c.nKind), hSecond);
    EXPECT_EQ(dc.SelectObject(hOwn), hSecond);
    EXPECT_EQ(GetCurrentObject(dc.GetSafeHdc(), c.nKind), hOwn);
    DeleteObject(hFirst);
    DeleteObject(hSecond);
}

INSTANTIATE_TEST_SUITE_P(Objects, MemoryContextSelection, testing::ValuesIn(kSelectionCases),
                         CaseName());

TEST(MemoryContext, HoldsABitmapThatNoOtherContextHolds) {
    Canvas canvas(4, 4);
    ASSERT_TRUE(canvas.IsValid());
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 1, nullptr));
    CDC first;
    CDC second;
    ASSERT_TRUE(first.CreateCompatibleDC(nullptr) && second.CreateCompatibleDC(nullptr));
    HGDIOBJ hSecondOwn = GetCurrentObject(second.GetSafeHdc(), OBJ_BITMAP);

    HGDIOBJ hFirstOwn = first.SelectObject(&bitmap);
    ASSERT_NE(hFirstOwn, nullptr);
    EXPECT_EQ(second.SelectObject(&bitmap), nullptr) << "the bitmap is selected in another context";
    EXPECT_EQ(GetCurrentObject(second.GetSafeHdc(), OBJ_BITMAP), hSecondOwn);
    first.SelectObject(hFirstOwn);

    HGDIOBJ hOld = second.SelectObject(&bitmap);
    EXPECT_EQ(hOld, hSecondOwn) << "once selected out, another context takes it";
    if (hOld != nullptr)
        second.SelectObject(hOld);
}

TEST(ScreenContext, TakesNoBitmap) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 1, nullptr));
    ScreenContext screen;
    HGDIOBJ hOld = screen.Dc().SelectObject(&bitmap);
    EXPECT_EQ(hOld, nullptr) << "bitmaps go into memory contexts only";
    if (hOld != nullptr)
        screen.Dc().SelectObject(hOld);
    EXPECT_EQ(GetObjectType(screen.Dc().GetSafeHdc()), static_cast<DWORD>(OBJ_DC));
}

} // namespace
