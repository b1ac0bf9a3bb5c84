#include "gdi/Region.h"
#include "gdi/DeviceContext.h"
#include "gdi/Gdi.h"
#include "gdi/Rectangles.h"

#include <algorithm>

namespace gdi {

namespace {

int KindOf(const RECT& rect) {
    return IsEmpty(rect) ? NULLREGION : SIMPLEREGION;
}

} // namespace

// The region is kept as it is, beyond the bitmap too: only the clip box is cut to it.
int SelectClip(DeviceContext& dc, const Region* pRegion) {
    dc.SetClipRegion(pRegion != nullptr ? &pRegion->Rect() : nullptr);
    return pRegion != nullptr ? KindOf(pRegion->Rect()) : SIMPLEREGION;
}

} // namespace gdi

using namespace gdi;

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
    RECT rect = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    if (IsEmpty(rect))
        rect = RECT{0, 0, 0, 0};
    return Adopt(std::make_unique<Region>(rect));
}

int SelectClipRgn(HDC hDC, HRGN hRegion) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    Region* pRegion = Find<Region>(hRegion);
    if (pDC == nullptr || (hRegion != nullptr && pRegion == nullptr))
        return ERROR;
    return SelectClip(*pDC, pRegion);
}

int GetClipBox(HDC hDC, LPRECT pRect) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    if (pDC == nullptr || pRect == nullptr)
        return ERROR;
    *pRect = pDC->ClipRect();
    return KindOf(*pRect);
}

int GetClipRgn(HDC hDC, HRGN hRegion) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    Region* pRegion = Find<Region>(hRegion);
    if (pDC == nullptr || pRegion == nullptr)
        return -1;
    if (pDC->ClipRegion() == nullptr)
        return 0;
    pRegion->SetRect(*pDC->ClipRegion());
    return 1;
}
