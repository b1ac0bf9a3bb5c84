// Saver windows created as the program creates them, for tests that run one of
// either kind (or a class derived from it) as the program runs it, kind by kind.
#pragma once

#include "FullScreenSaverWnd.h"
#include "SaverWnd.h"

#include "Object.h"

#include <string>

namespace savertest {

// Full screen: a topmost popup over the whole screen.
inline bool CreateAsFullScreen(CFullScreenSaverWnd* pWnd) {
    return pWnd->CreateFullScreen() != FALSE;
}

// Preview: a visible child over the whole client area of hParent.
inline bool CreateAsPreview(CSaverWnd* pWnd, HWND hParent) {
    RECT rc = {0, 0, 0, 0};
    GetClientRect(hParent, &rc);
    return pWnd->CreateSpriteWnd(0, WS_CHILD | WS_VISIBLE, rc, CWnd::FromHandle(hParent), 0,
                                 nullptr) != FALSE;
}

// A kind's name in words ("full screen") as a test's name ("full_screen").
inline std::string TestNameOf(const char* pszKind) {
    std::string name = pszKind;
    for (char& c : name)
        c = c == ' ' ? '_' : c;
    return name;
}

} // namespace savertest
