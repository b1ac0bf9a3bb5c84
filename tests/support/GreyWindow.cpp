#include "GreyWindow.h"

namespace testsupport {

namespace {

const char kClassName[] = "QuibelTestGreyWindow";

LRESULT CALLBACK GreyProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

} // namespace

HWND CreateGreyWindow(LPCSTR lpszTitle, DWORD dwStyle, const RECT& rc) {
    WNDCLASSA wc = {};
    if (!GetClassInfoA(GetModuleHandleA(nullptr), kClassName, &wc)) {
        wc.lpfnWndProc = GreyProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        wc.lpszClassName = kClassName;
        RegisterClassA(&wc);
    }
    return CreateWindowExA(0, kClassName, lpszTitle, dwStyle, rc.left, rc.top, rc.right - rc.left,
                           rc.bottom - rc.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
}

} // namespace testsupport
