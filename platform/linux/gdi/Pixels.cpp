// Single pixels, read and written as colours; points outside the clip region or the
// bitmap give CLR_INVALID (SetPixel: -1).
#include "gdi/Colour.h"
#include "gdi/DeviceContext.h"
#include "gdi/Gdi.h"
#include "gdi/Rectangles.h"

using namespace gdi;

COLORREF GetPixel(HDC hDC, int x, int y) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    if (pDC == nullptr || !Contains(pDC->ClipRect(), x, y))
        return CLR_INVALID;
    const Bitmap& surface = pDC->Surface();
    return ColourOfPixel(surface.Pixel(x, y), surface.Bits());
}

// The colour the pixel was given, which the device's format may have approximated.
COLORREF SetPixel(HDC hDC, int x, int y, COLORREF colour) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    if (pDC == nullptr || !Contains(pDC->ClipRect(), x, y))
        return CLR_INVALID;
    Bitmap& surface = pDC->Surface();
    surface.SetPixel(x, y, DevicePixel(colour, surface.Bits(), *pDC));
    pDC->Drawn(RECT{x, y, x + 1, y + 1});
    return ColourOfPixel(surface.Pixel(x, y), surface.Bits());
}

// The colour the device shows for a colour: itself at 32 bits, the colour of the
// palette index it becomes at 8.
COLORREF GetNearestColor(HDC hDC, COLORREF colour) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    if (pDC == nullptr)
        return CLR_INVALID;
    const int nBits = pDC->DeviceBits();
    return ColourOfPixel(DevicePixel(colour, nBits, *pDC), nBits);
}
