#include "window/WindowClass.h"
#include "window/Window.h"

#include <cstring>
#include <memory>
#include <vector>

namespace win {

namespace {

// Atoms of registered classes start where the system's string atoms do.
ATOM g_nextAtom = 0xC000;

std::vector<std::unique_ptr<WindowClass>>& Classes() {
    static std::vector<std::unique_ptr<WindowClass>> classes;
    return classes;
}

bool IsAtom(LPCSTR lpszName) {
    return (reinterpret_cast<ULONG_PTR>(lpszName) >> 16) == 0;
}

ATOM AtomOf(LPCSTR lpszName) {
    return static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(lpszName));
}

// The system's classes that a program may use without registering: plain windows
// here, with the default processing.
const char* const kSystemClasses[] = {"STATIC", "BUTTON"};

WindowClass* FindRegistered(LPCSTR lpszName) {
    for (auto& pClass : Classes()) {
        bool bMatch = IsAtom(lpszName) ? pClass->atom == AtomOf(lpszName)
                                       : lstrcmpiA(pClass->name.c_str(), lpszName) == 0;
        if (bMatch)
            return pClass.get();
    }
    return nullptr;
}

WindowClass* AddClass(const WindowClass& cls) {
    auto& classes = Classes();
    classes.push_back(std::make_unique<WindowClass>(cls));
    classes.back()->atom = g_nextAtom++;
    return classes.back().get();
}

} // namespace

WindowClass* FindClass(LPCSTR lpszName) {
    if (lpszName == nullptr)
        return nullptr;
    if (WindowClass* pClass = FindRegistered(lpszName))
        return pClass;
    if (IsAtom(lpszName))
        return nullptr;
    for (const char* pszSystem : kSystemClasses)
        if (lstrcmpiA(pszSystem, lpszName) == 0)
            return AddClass(WindowClass{pszSystem, 0, 0, DefWindowProcA, 0, nullptr, nullptr,
                                        nullptr, nullptr});
    return nullptr;
}

} // namespace win

using namespace win;

ATOM RegisterClassA(const WNDCLASSA* pClass) {
    if (pClass == nullptr || pClass->lpszClassName == nullptr || pClass->lpfnWndProc == nullptr ||
        IsAtom(pClass->lpszClassName) || FindRegistered(pClass->lpszClassName) != nullptr ||
        pClass->cbWndExtra < 0)
        return 0;
    return AddClass(WindowClass{pClass->lpszClassName, 0, pClass->style, pClass->lpfnWndProc,
                                pClass->cbWndExtra, pClass->hInstance, pClass->hIcon,
                                pClass->hCursor, pClass->hbrBackground})
        ->atom;
}

// A class is unregistered only when no window of it is left.
BOOL UnregisterClassA(LPCSTR lpszClassName, HINSTANCE /*hInstance*/) {
    WindowClass* pClass = FindClass(lpszClassName);
    if (pClass == nullptr || AnyWindowOfClass(*pClass))
        return FALSE;
    auto& classes = Classes();
    for (auto it = classes.begin(); it != classes.end(); ++it)
        if (it->get() == pClass) {
            classes.erase(it);
            return TRUE;
        }
    return FALSE;
}

BOOL GetClassInfoA(HINSTANCE /*hInstance*/, LPCSTR lpszClassName, LPWNDCLASSA pInfo) {
    WindowClass* pClass = FindClass(lpszClassName);
    if (pClass == nullptr || pInfo == nullptr)
        return FALSE;
    *pInfo = WNDCLASSA{pClass->style,       pClass->pfnWndProc,    0,
                       pClass->cbWndExtra,  pClass->hInstance,     pClass->hIcon,
                       pClass->hCursor,     pClass->hbrBackground, nullptr,
                       pClass->name.c_str()};
    return TRUE;
}

ULONG_PTR GetClassLongPtrA(HWND hWnd, int nIndex) {
    Window* pWnd = FindWindow(hWnd);
    if (pWnd == nullptr)
        return 0;
    const WindowClass& cls = pWnd->Class();
    switch (nIndex) {
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(cls.hbrBackground);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(cls.hCursor);
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(cls.hIcon);
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(cls.pfnWndProc);
    case GCL_STYLE:
        return cls.style;
    default:
        return 0;
    }
}

int GetClassNameA(HWND hWnd, LPSTR pszName, int nMaxCount) {
    Window* pWnd = FindWindow(hWnd);
    if (pWnd == nullptr || pszName == nullptr || nMaxCount <= 0)
        return 0;
    const std::string& name = pWnd->Class().name;
    size_t nCopied = std::min(name.size(), static_cast<size_t>(nMaxCount - 1));
    std::memcpy(pszName, name.data(), nCopied);
    pszName[nCopied] = '\0';
    return static_cast<int>(nCopied);
}
