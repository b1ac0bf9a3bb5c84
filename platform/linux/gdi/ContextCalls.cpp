// Making, selecting into and asking about device contexts.
#include "gdi/DeviceContext.h"
#include "gdi/Gdi.h"
#include "gdi/Region.h"
#include "gdi/Screen.h"

using namespace gdi;

HDC CreateCompatibleDC(HDC hDC) {
    if (hDC != nullptr && Find<DeviceContext>(hDC) == nullptr)
        return nullptr;
    return Adopt(DeviceContext::ForMemory());
}

// A context of the screen is released, not deleted.
BOOL DeleteDC(HDC hDC) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    if (pDC == nullptr || !pDC->IsMemory())
        return FALSE;
    return table::Remove(hDC) ? TRUE : FALSE;
}

namespace gdi {

namespace {

PaletteChangeListener g_pfnPaletteListener = nullptr;
ForegroundQuery g_pfnForegroundQuery = nullptr;

} // namespace

HDC OpenScreenContext() {
    return Adopt(DeviceContext::ForScreen());
}

HDC OpenWindowContext(WindowSurface& surface, const RECT& limit) {
    return Adopt(DeviceContext::ForWindow(surface, limit));
}

bool CloseDisplayContext(HDC hDC) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    return pDC != nullptr && !pDC->IsMemory() && table::Remove(hDC);
}

HWND OwnerOfContext(HDC hDC) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    return pDC != nullptr && pDC->Window() != nullptr ? pDC->Window()->Owner() : nullptr;
}

void SetPaletteChangeListener(PaletteChangeListener pfnListener) {
    g_pfnPaletteListener = pfnListener;
}

void SetForegroundQuery(ForegroundQuery pfnQuery) {
    g_pfnForegroundQuery = pfnQuery;
}

bool AnyWindowInForeground() {
    return g_pfnForegroundQuery != nullptr && g_pfnForegroundQuery();
}

void NotifyPaletteChange(HWND hRealizer) {
    if (g_pfnPaletteListener != nullptr)
        g_pfnPaletteListener(hRealizer);
}

} // namespace gdi

// A region is selected as the clip region (a copy), and the result is its kind;
// palettes go through SelectPalette.
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    if (pDC == nullptr)
        return nullptr;
    if (Bitmap* pBitmap = Find<Bitmap>(hObject))
        return pDC->SelectBitmap(*pBitmap);
    if (Pen* pPen = Find<Pen>(hObject))
        return pDC->SelectPen(*pPen);
    if (Brush* pBrush = Find<Brush>(hObject))
        return pDC->SelectBrush(*pBrush);
    if (Region* pRegion = Find<Region>(hObject))
        return reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(SelectClip(*pDC, pRegion)));
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC hDC, UINT nType) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    if (pDC == nullptr)
        return nullptr;
    switch (nType) {
    case OBJ_BITMAP:
        return pDC->IsMemory() ? &pDC->Surface() : nullptr;
    case OBJ_PAL:
        return &pDC->SelectedPalette();
    case OBJ_PEN:
        return &pDC->SelectedPen();
    case OBJ_BRUSH:
        return &pDC->SelectedBrush();
    default:
        return nullptr;
    }
}

COLORREF SetTextColor(HDC hDC, COLORREF colour) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    return pDC != nullptr ? pDC->SetTextColour(colour) : CLR_INVALID;
}

COLORREF GetTextColor(HDC hDC) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    return pDC != nullptr ? pDC->TextColour() : CLR_INVALID;
}

COLORREF SetBkColor(HDC hDC, COLORREF colour) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    return pDC != nullptr ? pDC->SetBkColour(colour) : CLR_INVALID;
}

COLORREF GetBkColor(HDC hDC) {
    DeviceContext* pDC = Find<DeviceContext>(hDC);
    return pDC != nullptr ? pDC->BkColour() : CLR_INVALID;
}

// Every context, memory or screen, describes the screen; a palette display reserves
// the 20 static colours, and a true-colour display reports them reserved as well.
int GetDeviceCaps(HDC hDC, int nIndex) {
    if (Find<DeviceContext>(hDC) == nullptr)
        return 0;
    const Screen& screen = TheScreen();
    const bool bPalette = screen.HasPalette();
    switch (nIndex) {
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZRES:
        return screen.Width();
    case VERTRES:
        return screen.Height();
    case BITSPIXEL:
        return screen.Bits();
    case PLANES:
        return 1;
    case NUMCOLORS:
        return bPalette ? kStaticColours : -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | (bPalette ? RC_PALETTE : 0);
    case SIZEPALETTE:
        return bPalette ? kSystemPaletteSize : 0;
    case NUMRESERVED:
        return kStaticColours;
    default:
        return 0;
    }
}
