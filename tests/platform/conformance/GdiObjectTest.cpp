// Graphics objects held by their wrappers, and deleting one that is still selected.
#include "Bitmap.h"
#include "CaseName.h"
#include "DC.h"
#include "Pen.h"
#include "Rgn.h"
#include "WineDeviation.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using namespace testsupport;
using conformance::CaseName;

namespace {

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

TEST(GdiObject, StockObjectsHaveTheirKinds) {
    EXPECT_EQ(GetObjectType(GetStockObject(NULL_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_PALETTE)), static_cast<DWORD>(OBJ_PAL));
}

// An object selected into a context is not deleted: DeleteObject fails and the object
// stays, also once it is selected out, until it is deleted then.
const WineDeviation kDeletesSelectedObjectsLater = {
    "reports the deletion of a selected object as done and deletes it when it is selected out"};

struct SelectedCase {
    const char* name;
    std::function<HGDIOBJ()> make; // a new object, owned by the test
};

void PrintTo(const SelectedCase& c, std::ostream* os) {
    *os << c.name;
}

const SelectedCase kSelectedCases[] = {
    {"Bitmap",
     [] {
         CBitmap bitmap;
         bitmap.CreateBitmap(4, 4, 1, 1, nullptr);
         return bitmap.Detach();
     }},
    {"Pen",
     [] {
         CPen pen;
         pen.CreatePen(PS_INSIDEFRAME, 2, RGB(255, 0, 0));
         return pen.Detach();
     }},
};

class SelectedObject : public testing::TestWithParam<SelectedCase> {};

TEST_P(SelectedObject, IsNotDeleted) {
    const HGDIOBJ hObject = GetParam().make();
    ASSERT_NE(hObject, nullptr);
    const DWORD nType = GetObjectType(hObject);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = dc.SelectObject(hObject);
    ASSERT_NE(hOld, nullptr);

    EXPECT_EQ_OR_WINE(FALSE, TRUE, ::DeleteObject(hObject), kDeletesSelectedObjectsLater);
    EXPECT_EQ(GetObjectType(hObject), nType) << "still there while selected";
    dc.SelectObject(hOld);
    EXPECT_EQ_OR_WINE(nType, 0u, GetObjectType(hObject), kDeletesSelectedObjectsLater)
        << "after it is selected out";
    if (GetObjectType(hObject) != 0) {
        EXPECT_TRUE(::DeleteObject(hObject)) << "selected out, it can be deleted";
    }
}

INSTANTIATE_TEST_SUITE_P(Objects, SelectedObject, testing::ValuesIn(kSelectedCases), CaseName());

} // namespace
