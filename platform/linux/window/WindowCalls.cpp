// Making, showing, asking about and destroying windows. There are no frames: a
// window's client area is the whole window.
#include "window/Activation.h"
#include "window/Backend.h"
#include "window/Messages.h"

#include "gdi/Screen.h"

#include <algorithm>
#include <cstring>

namespace win {

namespace {

const int kDefaultPosition = 0;

RECT PlacedRect(int x, int y, int nWidth, int nHeight) {
    const gdi::Screen& screen = gdi::TheScreen();
    if (x == CW_USEDEFAULT) {
        x = kDefaultPosition;
        y = kDefaultPosition;
    }
    if (nWidth == CW_USEDEFAULT) {
        nWidth = screen.Width() / 2;
        nHeight = screen.Height() / 2;
    }
    return RECT{x, y, x + std::max(0, nWidth), y + std::max(0, nHeight)};
}

LPARAM Coordinates(int x, int y) {
    return static_cast<LPARAM>(static_cast<WORD>(x) |
                               (static_cast<DWORD>(static_cast<WORD>(y)) << 16));
}

// The size and place messages a new window hears after WM_CREATE.
void TellGeometry(Window& window) {
    Send(window, WM_SIZE, 0, Coordinates(window.Width(), window.Height()));
    Send(window, WM_MOVE, 0, Coordinates(window.rect.left, window.rect.top));
}

void InvalidateTree(Window& window) {
    window.update = window.ClientRect();
    window.bErase = true;
    for (Window* pChild : window.children)
        InvalidateTree(*pChild);
}

void SetShown(Window& window, bool bShow) {
    bool bWasVisible = (window.style & WS_VISIBLE) != 0;
    if (bWasVisible == bShow)
        return;
    Send(window, WM_SHOWWINDOW, bShow, 0);
    if (bShow)
        window.style |= WS_VISIBLE;
    else
        window.style &= ~WS_VISIBLE;
    if (bShow)
        InvalidateTree(window);
    TheBackend().WindowShown(window, bShow);
    if (bShow && !window.IsChild())
        Activate(window);
    if (!bShow)
        WindowGoing(window);
}

// WM_DESTROY goes to the window, then to its children; WM_NCDESTROY to the children
// first, the window last.
void TellDestroy(Window& window) {
    Send(window, WM_DESTROY, 0, 0);
    std::vector<Window*> children = window.children;
    for (Window* pChild : children)
        if (FindWindow(pChild) != nullptr) {
            pChild->bDestroying = true;
            TellDestroy(*pChild);
        }
}

void TellNcDestroy(Window& window) {
    std::vector<Window*> children = window.children;
    for (Window* pChild : children)
        if (FindWindow(pChild) != nullptr)
            TellNcDestroy(*pChild);
    ForgetMessagesOf(&window);
    TheBackend().WindowDestroyed(window);
    Send(window, WM_NCDESTROY, 0, 0);
    RemoveWindow(window);
}

Window* ParentFor(HWND hWndParent, DWORD dwStyle, bool* pValid) {
    *pValid = true;
    if (hWndParent == nullptr) {
        *pValid = (dwStyle & WS_CHILD) == 0;
        return nullptr;
    }
    Window* pParent = FindWindow(hWndParent);
    *pValid = pParent != nullptr;
    return pParent;
}

} // namespace

} // namespace win

using namespace win;

HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                     int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                     HINSTANCE hInstance, LPVOID lpParam) {
    WindowClass* pClass = FindClass(lpszClassName);
    bool bValidParent = false;
    Window* pParent = ParentFor(hWndParent, dwStyle, &bValidParent);
    if (pClass == nullptr || !bValidParent)
        return nullptr;
    const bool bChild = (dwStyle & WS_CHILD) != 0;
    Window& window = AddWindow(std::make_unique<Window>(pClass, bChild ? pParent : nullptr,
                                                        dwStyle & ~WS_VISIBLE, dwExStyle,
                                                        PlacedRect(x, y, nWidth, nHeight)));
    if (!bChild)
        window.owner = pParent;
    window.id = bChild ? reinterpret_cast<UINT_PTR>(hMenu) : 0;
    window.text = lpszWindowName != nullptr ? lpszWindowName : "";
    TheBackend().WindowCreated(window);
    CREATESTRUCTA create = {lpParam,
                            hInstance,
                            hMenu,
                            hWndParent,
                            nHeight,
                            nWidth,
                            y,
                            x,
                            static_cast<LONG>(dwStyle),
                            lpszWindowName,
                            lpszClassName,
                            dwExStyle};
    LPARAM lCreate = reinterpret_cast<LPARAM>(&create);
    if (!Send(window, WM_NCCREATE, 0, lCreate) || Send(window, WM_CREATE, 0, lCreate) == -1) {
        DestroyWindow(&window);
        return nullptr;
    }
    if (FindWindow(&window) == nullptr)
        return nullptr;
    TellGeometry(window);
    if ((dwStyle & WS_VISIBLE) != 0 && FindWindow(&window) != nullptr)
        SetShown(window, true);
    return FindWindow(&window) != nullptr ? &window : nullptr;
}

BOOL DestroyWindow(HWND hWnd) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr || pWindow->IsDesktop() || pWindow->bDestroying)
        return FALSE;
    pWindow->bDestroying = true;
    // Owned windows go first.
    for (Window* pOther : AllWindows())
        if (FindWindow(pOther) != nullptr && pOther->owner == pWindow && !pOther->bDestroying)
            DestroyWindow(pOther);
    if ((pWindow->style & WS_VISIBLE) != 0) {
        pWindow->style &= ~WS_VISIBLE;
        TheBackend().WindowShown(*pWindow, false);
    }
    WindowGoing(*pWindow);
    TellDestroy(*pWindow);
    TellNcDestroy(*pWindow);
    return TRUE;
}

BOOL IsWindow(HWND hWnd) {
    return FindWindow(hWnd) != nullptr;
}

BOOL IsWindowVisible(HWND hWnd) {
    Window* pWindow = FindWindow(hWnd);
    return pWindow != nullptr && IsShown(*pWindow);
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr || pWindow->IsDesktop())
        return FALSE;
    BOOL bWasVisible = (pWindow->style & WS_VISIBLE) != 0;
    SetShown(*pWindow, nCmdShow != SW_HIDE);
    return bWasVisible;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr || pWindow->IsDesktop())
        return FALSE;
    pWindow->rect = PlacedRect(x, y, nWidth, nHeight);
    TheBackend().WindowMoved(*pWindow);
    TellGeometry(*pWindow);
    if (bRepaint)
        InvalidateTree(*pWindow);
    return TRUE;
}

// A top-level window's owner stands in for its parent, as the system gives it.
HWND GetParent(HWND hWnd) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr)
        return nullptr;
    return pWindow->IsChild() ? pWindow->parent : pWindow->owner;
}

HWND GetDesktopWindow() {
    return &Desktop();
}

// The owner, the first child, or the next sibling (children in the order made).
HWND GetWindow(HWND hWnd, UINT nCmd) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr)
        return nullptr;
    switch (nCmd) {
    case GW_OWNER:
        return pWindow->IsChild() ? nullptr : pWindow->owner;
    case GW_CHILD:
        return pWindow->children.empty() ? nullptr : pWindow->children.front();
    case GW_HWNDNEXT: {
        if (!pWindow->IsChild())
            return nullptr;
        auto& siblings = pWindow->parent->children;
        auto it = std::find(siblings.begin(), siblings.end(), pWindow);
        return it != siblings.end() && it + 1 != siblings.end() ? *(it + 1) : nullptr;
    }
    default:
        return nullptr;
    }
}

// A top-level window of the class and the title; a null one matches any.
HWND FindWindowA(LPCSTR lpszClassName, LPCSTR lpszWindowName) {
    WindowClass* pClass = lpszClassName != nullptr ? FindClass(lpszClassName) : nullptr;
    if (lpszClassName != nullptr && pClass == nullptr)
        return nullptr;
    for (Window* pWindow : TopLevelWindows())
        if ((pClass == nullptr || &pWindow->Class() == pClass) &&
            (lpszWindowName == nullptr || pWindow->text == lpszWindowName))
            return pWindow;
    return nullptr;
}

HWND GetDlgItem(HWND hDlg, int nID) {
    Window* pWindow = FindWindow(hDlg);
    if (pWindow == nullptr)
        return nullptr;
    for (Window* pChild : pWindow->children)
        if (pChild->id == static_cast<UINT_PTR>(nID))
            return pChild;
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    Window* pWindow = FindWindow(hWnd);
    return pWindow != nullptr && pWindow->IsChild() ? static_cast<int>(pWindow->id) : 0;
}

BOOL GetWindowRect(HWND hWnd, LPRECT pRect) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr || pRect == nullptr)
        return FALSE;
    *pRect = ScreenRect(*pWindow);
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT pRect) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr || pRect == nullptr)
        return FALSE;
    *pRect = pWindow->ClientRect();
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT pPoint) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr || pPoint == nullptr)
        return FALSE;
    POINT origin = ClientOrigin(*pWindow);
    pPoint->x -= origin.x;
    pPoint->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT pPoint) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr || pPoint == nullptr)
        return FALSE;
    POINT origin = ClientOrigin(*pWindow);
    pPoint->x += origin.x;
    pPoint->y += origin.y;
    return TRUE;
}

// Null stands for the screen. The result packs the horizontal shift in its low word and
// the vertical one in its high word.
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT pPoints, UINT nCount) {
    Window* pFrom = hWndFrom != nullptr ? FindWindow(hWndFrom) : &Desktop();
    Window* pTo = hWndTo != nullptr ? FindWindow(hWndTo) : &Desktop();
    if (pFrom == nullptr || pTo == nullptr)
        return 0;
    POINT from = pFrom->IsDesktop() ? POINT{0, 0} : ClientOrigin(*pFrom);
    POINT to = pTo->IsDesktop() ? POINT{0, 0} : ClientOrigin(*pTo);
    const LONG dx = from.x - to.x;
    const LONG dy = from.y - to.y;
    for (UINT i = 0; pPoints != nullptr && i < nCount; ++i) {
        pPoints[i].x += dx;
        pPoints[i].y += dy;
    }
    return static_cast<int>(static_cast<WORD>(dx) |
                            (static_cast<DWORD>(static_cast<WORD>(dy)) << 16));
}

LONG_PTR GetWindowLongPtrA(HWND hWnd, int nIndex) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr)
        return 0;
    switch (nIndex) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(pWindow->pfnWndProc);
    case GWLP_HINSTANCE:
        return pWindow->IsDesktop() ? 0 : reinterpret_cast<LONG_PTR>(pWindow->Class().hInstance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(pWindow->IsChild() ? pWindow->parent : pWindow->owner);
    case GWLP_ID:
        return static_cast<LONG_PTR>(pWindow->id);
    case GWL_STYLE:
        return static_cast<LONG_PTR>(pWindow->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(pWindow->exStyle);
    case GWLP_USERDATA:
        return pWindow->userData;
    default:
        break;
    }
    if (nIndex < 0 || static_cast<size_t>(nIndex) + sizeof(LONG_PTR) > pWindow->extraBytes.size())
        return 0;
    LONG_PTR value = 0;
    std::memcpy(&value, pWindow->extraBytes.data() + nIndex, sizeof value);
    return value;
}

LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR nValue) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr || pWindow->IsDesktop())
        return 0;
    LONG_PTR previous = GetWindowLongPtrA(hWnd, nIndex);
    switch (nIndex) {
    case GWLP_WNDPROC:
        pWindow->pfnWndProc = reinterpret_cast<WNDPROC>(nValue);
        return previous;
    case GWLP_ID:
        pWindow->id = static_cast<UINT_PTR>(nValue);
        return previous;
    case GWL_STYLE:
        pWindow->style = static_cast<DWORD>(nValue);
        return previous;
    case GWL_EXSTYLE:
        pWindow->exStyle = static_cast<DWORD>(nValue);
        return previous;
    case GWLP_USERDATA:
        pWindow->userData = nValue;
        return previous;
    default:
        break;
    }
    if (nIndex < 0 || static_cast<size_t>(nIndex) + sizeof(LONG_PTR) > pWindow->extraBytes.size())
        return 0;
    std::memcpy(pWindow->extraBytes.data() + nIndex, &nValue, sizeof nValue);
    return previous;
}

LONG GetWindowLongA(HWND hWnd, int nIndex) {
    return static_cast<LONG>(GetWindowLongPtrA(hWnd, nIndex));
}

LONG SetWindowLongA(HWND hWnd, int nIndex, LONG nValue) {
    return static_cast<LONG>(SetWindowLongPtrA(hWnd, nIndex, nValue));
}

int GetWindowTextA(HWND hWnd, LPSTR pszText, int nMaxCount) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr || pszText == nullptr || nMaxCount <= 0)
        return 0;
    size_t nCopied = std::min(pWindow->text.size(), static_cast<size_t>(nMaxCount - 1));
    std::memcpy(pszText, pWindow->text.data(), nCopied);
    pszText[nCopied] = '\0';
    return static_cast<int>(nCopied);
}

int GetWindowTextLengthA(HWND hWnd) {
    Window* pWindow = FindWindow(hWnd);
    return pWindow != nullptr ? static_cast<int>(pWindow->text.size()) : 0;
}

BOOL SetWindowTextA(HWND hWnd, LPCSTR pszText) {
    Window* pWindow = FindWindow(hWnd);
    if (pWindow == nullptr || pWindow->IsDesktop())
        return FALSE;
    pWindow->text = pszText != nullptr ? pszText : "";
    return TRUE;
}
