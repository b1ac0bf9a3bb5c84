// What kind of display the tests run on.
#pragma once

#include "Object.h"

namespace testsupport {

// BITSPIXEL of the screen.
int ScreenBitsPerPixel();
// Whether the screen is a palette device (RC_PALETTE): its colours are the system
// palette's entries.
bool IsPaletteDisplay();
// The screen's size in pixels (ScreenSize.cpp: it needs the window layer).
SIZE ScreenSize();

} // namespace testsupport
