#include "FullScreenSaverWnd.h"

#include "System.h"

#include <cstdlib>

namespace {

const int kMaxCursorTravel = 3;

} // namespace

BOOL CFullScreenSaverWnd::s_bCursorKnown = FALSE;
POINT CFullScreenSaverWnd::s_ptCursorStart = {0, 0};

BEGIN_MESSAGE_TABLE(CFullScreenSaverWnd, CSaverWnd)
END_MESSAGE_TABLE()

CFullScreenSaverWnd::CFullScreenSaverWnd() : CSaverWnd(TRUE) {}

CFullScreenSaverWnd::~CFullScreenSaverWnd() = default;

BOOL CFullScreenSaverWnd::CreateFullScreen() {
    int nHeight = sys::GetSystemMetrics(SM_CYSCREEN);
    int nWidth = sys::GetSystemMetrics(SM_CXSCREEN);
    RECT rc = {0, 0, nWidth, nHeight};
    return CreateSpriteWnd(WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, rc, nullptr, 0, nullptr);
}

LRESULT CFullScreenSaverWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        sys::PostQuitMessage(0);
        break;
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
        if (wParam == 0)
            TestCursorMovement();
        break;
    case WM_SETCURSOR:
        sys::SetCursor(nullptr);
        break;
    case WM_NCACTIVATE:
        // 0 refuses the change to the inactive state, so the window stays active;
        // nothing below sees the message.
        if (wParam == 0)
            return 0;
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        PostClose();
        break;
    case WM_SYSCOMMAND:
        // wParam is compared whole, its low four bits included, on purpose: SC_CLOSE
        // with any of them set is passed on.
        if (wParam == SC_SCREENSAVE || wParam == SC_CLOSE)
            return 0;
        break;
    case WM_MOUSEMOVE:
        TestCursorMovement();
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        NudgeCursor();
        PostClose();
        break;
    default:
        break;
    }
    return CSaverWnd::WindowProc(message, wParam, lParam);
}

void CFullScreenSaverWnd::PostClose() {
    PostMessage(WM_CLOSE, 0, 0);
}

// The first call records where the cursor is; each later one closes the window once
// the cursor is more than 3 pixels (across plus down) from there. The position is
// the cursor's own, not the message's, so a deactivation is measured too; and the
// start is never moved, so a slow drift still closes the window.
void CFullScreenSaverWnd::TestCursorMovement() {
    POINT pt = {0, 0};
    if (!s_bCursorKnown) {
        sys::GetCursorPos(&s_ptCursorStart);
        s_bCursorKnown = TRUE;
        return;
    }
    sys::GetCursorPos(&pt);
    int nTravel = std::abs(pt.x - s_ptCursorStart.x) + std::abs(pt.y - s_ptCursorStart.y);
    if (nTravel > kMaxCursorTravel)
        PostClose();
}

// A click does not move the mouse, and the system shows the cursor of the window
// below again only when the cursor moves: without a move the cursor would stay
// hidden after the window closes. So it moves one pixel right and down, then two up:
// it ends one pixel up and to the right of where it was, or up and to the left when
// the first move took it in neither direction (the screen's bottom right corner).
void CFullScreenSaverWnd::NudgeCursor() {
    POINT pt = {0, 0};
    sys::GetCursorPos(&pt);
    ++pt.x;
    ++pt.y;
    sys::SetCursorPos(pt.x, pt.y);
    POINT ptReached = {0, 0};
    sys::GetCursorPos(&ptReached);
    if (ptReached.x != pt.x && ptReached.y != pt.y)
        pt.x -= 2;
    pt.y -= 2;
    sys::SetCursorPos(pt.x, pt.y);
}
