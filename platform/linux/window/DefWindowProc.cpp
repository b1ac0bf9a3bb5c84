// The default processing of the messages the program leaves to the system.
#include "window/Messages.h"

using namespace win;

namespace {

LRESULT EraseBackground(Window& window, HDC hDC) {
    if (window.IsDesktop() || window.Class().hbrBackground == nullptr)
        return 0;
    RECT rc = window.ClientRect();
    return FillRect(hDC, &rc, window.Class().hbrBackground);
}

// A child asks its parent first; a window of the client area gets its class's cursor.
LRESULT ChooseCursor(Window& window, LPARAM lParam) {
    if (window.IsChild() &&
        Send(*window.parent, WM_SETCURSOR, reinterpret_cast<WPARAM>(&window), lParam) != 0)
        return TRUE;
    if (LOWORD(lParam) != HTCLIENT || window.IsDesktop() || window.Class().hCursor == nullptr)
        return FALSE;
    SetCursor(window.Class().hCursor);
    return TRUE;
}

} // namespace

LRESULT DefWindowProcA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr)
        return 0;
    switch (message) {
    case WM_NCCREATE:
    case WM_NCACTIVATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return EraseBackground(*pWindow, reinterpret_cast<HDC>(wParam));
    case WM_SETCURSOR:
        return ChooseCursor(*pWindow, lParam);
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            Send(*pWindow, WM_CLOSE, 0, 0);
        return 0;
    case WM_GETTEXTLENGTH:
        return GetWindowTextLengthA(hWnd);
    case WM_GETTEXT:
        return GetWindowTextA(hWnd, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
    case WM_SETTEXT:
        return SetWindowTextA(hWnd, reinterpret_cast<LPCSTR>(lParam));
    default:
        return 0;
    }
}
