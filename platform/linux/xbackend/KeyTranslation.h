// X key events as the window layer's key messages.
#pragma once

#include "Win32Window.h"

#include <X11/Xlib.h>

namespace x11 {

struct KeyMessage {
    UINT message; // WM_KEYDOWN, or WM_SYSKEYDOWN with Alt held or for Alt itself
    WPARAM nVirtualKey;
};

KeyMessage TranslateKeyPress(XKeyEvent& event);

} // namespace x11
