// Bitmaps compatible with a window's context whose plain copies onto the window go to
// the display from their own memory (WindowSurface::ShowDirectly): the window's pixels
// are then neither written nor kept up to date until something reads or draws on them.
#pragma once

#include "gdi/DeviceContext.h"

namespace gdi {

// Such a bitmap for a window's context, nWidth x nHeight (each at least 1), when the
// window's display makes one; else null, and the caller makes a bitmap of its own.
HBITMAP MakeWindowBitmap(DeviceContext& dc, int nWidth, int nHeight);

// Whether the transfer of the area (clipped already) onto the window's context from the
// source moved by (dx, dy) went to the display directly: a plain copy, of one format.
bool ShowsDirectly(DeviceContext& dst, const DeviceContext& src, const RECT& area, int dx, int dy,
                   DWORD dwRop);

} // namespace gdi
