// Pens, brushes and rounded rectangles. A shape covers the pixels whose centres lie inside it;
// the pen's outline is the band of its width along the inside of the bounding
// rectangle (PS_INSIDEFRAME; other pens are centred on it), and the brush fills what
// lies within.
#include "gdi/Colour.h"
#include "gdi/DeviceContext.h"
#include "gdi/Gdi.h"
#include "gdi/Rectangles.h"

#include <algorithm>

namespace gdi {

namespace {

// A rectangle with corners rounded by an ellipse of the given width and height.
struct RoundedRect {
    RECT bounds;
    int nEllipseWidth;
    int nEllipseHeight;

    // Whether the centre of pixel (x, y) lies inside.
    bool Covers(int x, int y) const {
        if (IsEmpty(bounds))
            return false;
        const double px = x + 0.5;
        const double py = y + 0.5;
        if (px < bounds.left || px > bounds.right || py < bounds.top || py > bounds.bottom)
            return false;
        const double rx = std::min(nEllipseWidth, int(bounds.right - bounds.left)) / 2.0;
        const double ry = std::min(nEllipseHeight, int(bounds.bottom - bounds.top)) / 2.0;
        if (rx <= 0 || ry <= 0)
            return true;
        // The nearest corner ellipse's centre, where the point lies in a corner.
        const double cx = std::clamp(px, bounds.left + rx, bounds.right - rx);
        const double cy = std::clamp(py, bounds.top + ry, bounds.bottom - ry);
        const double ex = (px - cx) / rx;
        const double ey = (py - cy) / ry;
        return ex * ex + ey * ey <= 1.0;
    }

    RoundedRect Inset(int nBy) const {
        RECT inner = {bounds.left + nBy, bounds.top + nBy, bounds.right - nBy, bounds.bottom - nBy};
        return RoundedRect{inner, std::max(0, nEllipseWidth - 2 * nBy),
                           std::max(0, nEllipseHeight - 2 * nBy)};
    }
};

RECT Normalised(int x1, int y1, int x2, int y2) {
    return RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void Paint(DeviceContext& dc, const RoundedRect& outer, const RoundedRect* pHole, DWORD pixel) {
    Bitmap& surface = dc.Surface();
    const RECT area = Intersection(outer.bounds, dc.ClipRect());
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (outer.Covers(x, y) && (pHole == nullptr || !pHole->Covers(x, y)))
                surface.SetPixel(x, y, pixel);
    dc.Drawn(area);
}

} // namespace

} // namespace gdi

using namespace gdi;

HPEN CreatePen(int nStyle, int nWidth, COLORREF colour) {
    if (nStyle < PS_SOLID || nStyle > PS_INSIDEFRAME)
        return nullptr;
    return Adopt(std::make_unique<Pen>(nStyle, nWidth, colour));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    return Adopt(std::make_unique<Brush>(colour));
}

BOOL RoundRect(HDC hDC, int x1, int y1, int x2, int y2, int nEllipseWidth, int nEllipseHeight) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    if (pDC == nullptr)
        return FALSE;
    const Pen& pen = pDC->SelectedPen();
    const int nPen = pen.Width();
    RoundedRect outer = {Normalised(x1, y1, x2, y2), nEllipseWidth, nEllipseHeight};
    if (pen.Style() != PS_INSIDEFRAME && pen.Style() != PS_NULL)
        outer = outer.Inset(-(nPen / 2));
    const int nBits = pDC->Surface().Bits();
    const Brush& brush = pDC->SelectedBrush();
    if (!brush.IsHollow())
        Paint(*pDC, outer, nullptr, DevicePixel(brush.Colour(), nBits, *pDC));
    if (pen.Style() != PS_NULL) {
        RoundedRect inner = outer.Inset(nPen);
        Paint(*pDC, outer, &inner, DevicePixel(pen.Colour(), nBits, *pDC));
    }
    return TRUE;
}
