#include "xbackend/KeyTranslation.h"

#include <X11/keysym.h>

namespace x11 {

namespace {

// The system's virtual-key codes of the keys that have one here; 0 for any other.
WPARAM VirtualKeyOf(KeySym keysym) {
    if (keysym >= XK_a && keysym <= XK_z)
        return static_cast<WPARAM>('A' + (keysym - XK_a));
    if ((keysym >= XK_A && keysym <= XK_Z) || (keysym >= XK_0 && keysym <= XK_9))
        return static_cast<WPARAM>(keysym);
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return static_cast<WPARAM>(0x70 + (keysym - XK_F1));
    switch (keysym) {
    case XK_BackSpace:
        return 0x08;
    case XK_Tab:
        return 0x09;
    case XK_Return:
        return 0x0D;
    case XK_Shift_L:
    case XK_Shift_R:
        return 0x10;
    case XK_Control_L:
    case XK_Control_R:
        return 0x11;
    case XK_Alt_L:
    case XK_Alt_R:
        return 0x12;
    case XK_Escape:
        return 0x1B;
    case XK_space:
        return 0x20;
    case XK_Left:
        return 0x25;
    case XK_Up:
        return 0x26;
    case XK_Right:
        return 0x27;
    case XK_Down:
        return 0x28;
    default:
        return 0;
    }
}

} // namespace

KeyMessage TranslateKeyPress(XKeyEvent& event) {
    KeySym keysym = XLookupKeysym(&event, 0);
    WPARAM nKey = VirtualKeyOf(keysym);
    bool bAlt = (event.state & Mod1Mask) != 0 || nKey == 0x12;
    return KeyMessage{bAlt ? WM_SYSKEYDOWN : WM_KEYDOWN, nKey};
}

} // namespace x11
