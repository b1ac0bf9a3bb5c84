// Colours and device pixels. An explicit colour on an 8-bit screen becomes the nearest
// static colour (the default palette's); PALETTEINDEX names an entry of the context's
// logical palette and PALETTERGB its nearest entry, each mapped as the palette was
// realised. Without a system palette the entry's colour, or PALETTERGB's own, is used.
// A monochrome pixel is whichever of black (0) and white (1) is nearer.
#pragma once

#include "Win32Types.h"

namespace gdi {

class DeviceContext;
class Palette;

// The device pixel of a colour, in a format of nBits, for a context with the palette selected.
DWORD DevicePixel(COLORREF colour, int nBits, const Palette& palette);
DWORD DevicePixel(COLORREF colour, int nBits, const DeviceContext& dc);
// The colour a device pixel shows.
COLORREF ColourOfPixel(DWORD pixel, int nBits);

} // namespace gdi
