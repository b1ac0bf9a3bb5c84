// Activation as the system orders its messages: the window that loses it hears
// WM_NCACTIVATE and WM_ACTIVATE (WA_INACTIVE); the one that gains it hears
// WM_QUERYNEWPALETTE, WM_ACTIVATEAPP when the program was not active, WM_NCACTIVATE,
// WM_ACTIVATE (WA_ACTIVE) and WM_SETFOCUS.
#include "window/Activation.h"
#include "window/Messages.h"

namespace win {

namespace {

Window* g_pActive = nullptr;
Window* g_pFocus = nullptr;

void TellAllTopLevel(UINT message, WPARAM wParam) {
    for (Window* pWindow : TopLevelWindows())
        if (FindWindow(pWindow) != nullptr)
            Send(*pWindow, message, wParam, 0);
}

void Deactivate(Window& window, Window* pNext) {
    Send(window, WM_NCACTIVATE, FALSE, 0);
    Send(window, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(pNext));
    if (g_pFocus != nullptr) {
        Window* pFocus = g_pFocus;
        g_pFocus = nullptr;
        Send(*pFocus, WM_KILLFOCUS, reinterpret_cast<WPARAM>(pNext), 0);
    }
}

void ActivateFrom(Window& window, bool bProgramActive) {
    if (g_pActive == &window || window.IsChild() || (window.exStyle & WS_EX_NOACTIVATE) != 0)
        return;
    Window* pPrevious = g_pActive;
    g_pActive = &window;
    if (pPrevious != nullptr)
        Deactivate(*pPrevious, &window);
    Send(window, WM_QUERYNEWPALETTE, 0, 0);
    if (!bProgramActive)
        TellAllTopLevel(WM_ACTIVATEAPP, TRUE);
    if (g_pActive != &window)
        return;
    Send(window, WM_NCACTIVATE, TRUE, 0);
    Send(window, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(pPrevious));
    g_pFocus = &window;
    Send(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(pPrevious), 0);
}

} // namespace

void Activate(Window& window) {
    ActivateFrom(window, g_pActive != nullptr);
}

void WindowGoing(Window& window) {
    if (g_pFocus == &window ||
        (g_pFocus != nullptr && g_pFocus->IsChild() && g_pFocus->parent == &window))
        g_pFocus = nullptr;
    if (g_pActive != &window)
        return;
    Window* pNext = nullptr;
    for (Window* pWindow : TopLevelWindows())
        if (pWindow != &window && !pWindow->bDestroying && IsShown(*pWindow))
            pNext = pWindow;
    Deactivate(window, pNext);
    g_pActive = nullptr;
    if (pNext != nullptr)
        ActivateFrom(*pNext, true);
    else
        TellAllTopLevel(WM_ACTIVATEAPP, FALSE);
}

} // namespace win

using namespace win;

HWND GetActiveWindow() {
    return g_pActive;
}

HWND GetForegroundWindow() {
    return g_pActive;
}

BOOL SetForegroundWindow(HWND hWnd) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr || pWindow->IsDesktop())
        return FALSE;
    while (pWindow->IsChild())
        pWindow = pWindow->parent;
    Activate(*pWindow);
    return TRUE;
}

HWND GetFocus() {
    return g_pFocus;
}
