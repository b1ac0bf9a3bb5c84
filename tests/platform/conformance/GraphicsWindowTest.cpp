// The graphics calls on the contexts of windows: the clip box of a window's client
// area, and palettes selected and realised in the foreground window. The graphics
// layer without windows is the conformance suite's (conformance/).
#include "WindowDC.h"
#include "MessagePump.h"
#include "PaletteSequences.h"
#include "Wnd.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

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
    CClientDC dc(Wnd());
    conformance::ExpectSelectPaletteToReturnThePrevious(dc);
}

TEST_F(ForegroundWindow, RealizePaletteCountsTheEntriesMappedAnew) {
    CClientDC dc(Wnd());
    conformance::ExpectRealizePaletteToCountTheEntriesMappedAnew(dc);
}

} // namespace
