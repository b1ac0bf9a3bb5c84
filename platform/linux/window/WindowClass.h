// The registered window classes.
#pragma once

#include "Win32Window.h"

#include <string>

namespace win {

struct WindowClass {
    std::string name;
    ATOM atom;
    UINT style;
    WNDPROC pfnWndProc;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
};

// The class of a name (compared without regard to case) or of an atom; null when none.
WindowClass* FindClass(LPCSTR lpszName);

} // namespace win
