// Contexts of windows, paint requests and the default erasing.
#include "window/Messages.h"

#include "gdi/Gdi.h"
#include "gdi/Rectangles.h"

namespace win {

namespace {

// Brushes given as a system colour's index plus one.
const ULONG_PTR kSystemColourLimit = 32;

HDC OpenContext(Window& window, const RECT& limit) {
    HDC hDC = gdi::OpenWindowContext(window, gdi::Intersection(limit, VisibleClientRect(window)));
    if (hDC != nullptr)
        window.ContextOpened();
    return hDC;
}

bool IsEmptyRect(const RECT& rc) {
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

} // namespace

} // namespace win

using namespace win;

HDC GetDC(HWND hWnd) {
    if (hWnd == nullptr)
        return gdi::OpenScreenContext();
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr)
        return nullptr;
    if (pWindow->IsDesktop())
        return gdi::OpenScreenContext();
    return OpenContext(*pWindow, pWindow->ClientRect());
}

int ReleaseDC(HWND /*hWnd*/, HDC hDC) {
    Window* pWindow = FindWindow(gdi::OwnerOfContext(hDC));
    if (!gdi::CloseDisplayContext(hDC))
        return 0;
    if (pWindow != nullptr)
        pWindow->ContextClosed();
    return 1;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT pPaint) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr || pWindow->IsDesktop() || pPaint == nullptr)
        return nullptr;
    RECT area = pWindow->update;
    bool bErase = pWindow->bErase;
    pWindow->update = RECT{0, 0, 0, 0};
    pWindow->bErase = false;
    HDC hDC = OpenContext(*pWindow, area);
    *pPaint = PAINTSTRUCT{hDC, FALSE, area, FALSE, FALSE, {}};
    if (bErase)
        pPaint->fErase = Send(*pWindow, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0) == 0;
    return hDC;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* pPaint) {
    if (pPaint == nullptr)
        return FALSE;
    ReleaseDC(hWnd, pPaint->hdc);
    return TRUE;
}

BOOL InvalidateRect(HWND hWnd, const RECT* pRect, BOOL bErase) {
    if (hWnd == nullptr) {
        for (Window* pWindow : TopLevelWindows())
            InvalidateRect(pWindow, nullptr, bErase);
        return TRUE;
    }
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr || pWindow->IsDesktop())
        return FALSE;
    RECT area = pWindow->ClientRect();
    if (pRect != nullptr)
        area = gdi::Intersection(area, *pRect);
    if (IsEmptyRect(area))
        return TRUE;
    if (IsEmptyRect(pWindow->update))
        pWindow->update = area;
    else
        UnionRect(&pWindow->update, &pWindow->update, &area);
    pWindow->bErase = pWindow->bErase || bErase != FALSE;
    return TRUE;
}

// What remains to be painted is kept as one rectangle, so validating part of it
// validates it all only when it covers it.
BOOL ValidateRect(HWND hWnd, const RECT* pRect) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr)
        return FALSE;
    RECT covered = {0, 0, 0, 0};
    if (pRect == nullptr || (IntersectRect(&covered, &pWindow->update, pRect) &&
                             EqualRect(&covered, &pWindow->update))) {
        pWindow->update = RECT{0, 0, 0, 0};
        pWindow->bErase = false;
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT pRect, BOOL /*bErase*/) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr)
        return FALSE;
    if (pRect != nullptr)
        *pRect = pWindow->update;
    return !IsEmptyRect(pWindow->update);
}

BOOL UpdateWindow(HWND hWnd) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr)
        return FALSE;
    if (!IsEmptyRect(pWindow->update) && IsShown(*pWindow))
        Send(*pWindow, WM_PAINT, 0, 0);
    return TRUE;
}

int FillRect(HDC hDC, const RECT* pRect, HBRUSH hBrush) {
    if (pRect == nullptr)
        return 0;
    HBRUSH hOwned = nullptr;
    if (reinterpret_cast<ULONG_PTR>(hBrush) <= kSystemColourLimit) {
        // Every system colour is the window's white here, but for the black of text.
        bool bBlack = reinterpret_cast<ULONG_PTR>(hBrush) == COLOR_WINDOWTEXT + 1;
        hOwned = CreateSolidBrush(bBlack ? RGB(0, 0, 0) : RGB(255, 255, 255));
        hBrush = hOwned;
    }
    HGDIOBJ hOld = SelectObject(hDC, hBrush);
    if (hOld == nullptr) {
        DeleteObject(hOwned);
        return 0;
    }
    PatBlt(hDC, pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top,
           PATCOPY);
    SelectObject(hDC, hOld);
    DeleteObject(hOwned);
    return 1;
}
