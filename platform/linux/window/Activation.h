// The active window (top-level, of this program), the focus and the foreground.
#pragma once

#include "window/Window.h"

namespace win {

// Makes a shown top-level window the active one, telling the one before.
void Activate(Window& window);
// The window is going: the activation and the focus move to another shown top-level
// window, or to none.
void WindowGoing(Window& window);

} // namespace win
