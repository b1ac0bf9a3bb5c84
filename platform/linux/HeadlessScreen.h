// The native build's screen is a picture in memory, of 8 bits per pixel (a palette
// display) or 32, opened once per process. Tests and tools may open it themselves
// before the first graphics call; otherwise the first call opens it with the depth in
// QUIBEL_SCREEN_DEPTH (8 or 32, default 32) and the size in QUIBEL_SCREEN (WxH, default
// 1024x768).
#pragma once

#include "Win32Types.h"

// FALSE when the depth is neither 8 nor 32, the size is not positive, or the screen is
// already open.
BOOL OpenHeadlessScreen(int nBitsPixel, int nWidth, int nHeight);
