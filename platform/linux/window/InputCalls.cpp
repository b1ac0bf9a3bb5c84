// The cursor and the screen's size.
#include "window/Backend.h"

#include "gdi/Screen.h"

using namespace win;

namespace {

HCURSOR g_hCursor = nullptr;

} // namespace

BOOL GetCursorPos(LPPOINT pPoint) {
    if (pPoint == nullptr)
        return FALSE;
    *pPoint = TheBackend().CursorPos();
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    return TheBackend().MoveCursor(POINT{x, y}) ? TRUE : FALSE;
}

HCURSOR SetCursor(HCURSOR hCursor) {
    HCURSOR hPrevious = g_hCursor;
    g_hCursor = hCursor;
    if (hCursor != hPrevious)
        TheBackend().CursorChanged(hCursor);
    return hPrevious;
}

HCURSOR GetCursor() {
    return g_hCursor;
}

int GetSystemMetrics(int nIndex) {
    const gdi::Screen& screen = gdi::TheScreen();
    switch (nIndex) {
    case SM_CXSCREEN:
        return screen.Width();
    case SM_CYSCREEN:
        return screen.Height();
    default:
        return 0;
    }
}
