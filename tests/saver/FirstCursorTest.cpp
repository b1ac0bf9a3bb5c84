// The first mouse message after start only records where the cursor is. The record
// is kept for the whole process, so each first message has a program of its own:
// QUIBEL_FIRST_MESSAGE is WM_MOUSEMOVE, WM_ACTIVATE or WM_ACTIVATEAPP.
#include "FullScreenProbe.h"

using namespace savertest;

namespace {

TEST(FirstCursorMessage, OnlyRecordsThePositionThenMeasuresFromIt) {
    const UINT message = QUIBEL_FIRST_MESSAGE;
    ASSERT_FALSE(ProbeFullScreenWnd::CursorKnown());
    SetCursorPos(500, 400);
    ProbeFullScreenWnd* pWnd = new ProbeFullScreenWnd;
    ASSERT_TRUE(pWnd->CreateFullScreen());
    HWND hWnd = pWnd->m_hWnd;
    ASSERT_FALSE(ProbeFullScreenWnd::CursorKnown()) << "creation recorded the cursor";

    // Activation never looks at the cursor.
    if (message != WM_MOUSEMOVE) {
        SetCursorPos(700, 600);
        SendMessageA(hWnd, message, TRUE, 0);
        EXPECT_FALSE(ProbeFullScreenWnd::CursorKnown()) << "an activation recorded the cursor";
        SetCursorPos(500, 400);
    }

    // (500, 400) is far from the initial (0, 0): a test would close the window.
    SendMessageA(hWnd, message, 0, MAKELPARAM(500, 400));
    EXPECT_EQ(TakeMessages(hWnd, WM_CLOSE), 0) << "the first message closed the window";
    EXPECT_TRUE(ProbeFullScreenWnd::CursorKnown());
    EXPECT_EQ(ProbeFullScreenWnd::CursorStart(), (POINT{500, 400}));

    SetCursorPos(502, 401);
    SendMessageA(hWnd, message, 0, MAKELPARAM(502, 401));
    EXPECT_EQ(TakeMessages(hWnd, WM_CLOSE), 0) << "distance 3 closed the window";
    SetCursorPos(504, 400);
    SendMessageA(hWnd, message, 0, MAKELPARAM(504, 400));
    EXPECT_EQ(TakeMessages(hWnd, WM_CLOSE), 1) << "distance 4 did not close the window";
    EXPECT_EQ(ProbeFullScreenWnd::CursorStart(), (POINT{500, 400}));

    DestroySaver(hWnd);
    WPARAM nCode = 0;
    TakeQuitMessage(&nCode);
}

} // namespace
