#include "gdi/DeviceContext.h"
#include "gdi/Rectangles.h"
#include "gdi/Screen.h"

namespace gdi {

namespace {

template <class TObject> TObject& Stock(int nIndex) {
    return *Find<TObject>(StockObject(nIndex));
}

void Select(Object& object) {
    if (!object.IsStock())
        object.Selected();
}

void Deselect(Object& object) {
    if (!object.IsStock())
        object.Deselected();
}

} // namespace

DeviceContext::DeviceContext(int nType, Bitmap& surface)
    : Object(nType), m_pSurface(&surface), m_pPalette(DefaultPalette()),
      m_pPen(&Stock<Pen>(BLACK_PEN)), m_pBrush(&Stock<Brush>(WHITE_BRUSH)) {}

std::unique_ptr<DeviceContext> DeviceContext::ForMemory() {
    return std::unique_ptr<DeviceContext>(new DeviceContext(OBJ_MEMDC, *DefaultBitmap()));
}

std::unique_ptr<DeviceContext> DeviceContext::ForScreen() {
    return std::unique_ptr<DeviceContext>(new DeviceContext(OBJ_DC, TheScreen().Frame()));
}

std::unique_ptr<DeviceContext> DeviceContext::ForWindow(WindowSurface& window, const RECT& limit) {
    std::unique_ptr<DeviceContext> pDC(new DeviceContext(OBJ_DC, window.Pixels()));
    pDC->m_pWindow = &window;
    pDC->m_limit = Intersection(limit, window.Pixels().Extent());
    return pDC;
}

DeviceContext::~DeviceContext() {
    if (IsMemory() && !m_pSurface->IsStock()) {
        m_pSurface->SetSelectedInto(nullptr);
        Deselect(*m_pSurface);
    }
    Deselect(*m_pPalette);
    Deselect(*m_pPen);
    Deselect(*m_pBrush);
}

int DeviceContext::DeviceBits() const {
    return TheScreen().Bits();
}

template <class TObject> TObject* DeviceContext::Replace(TObject*& pSelected, TObject& object) {
    TObject* pPrevious = pSelected;
    if (pPrevious == &object)
        return pPrevious;
    Deselect(*pPrevious);
    Select(object);
    pSelected = &object;
    return pPrevious;
}

Bitmap* DeviceContext::SelectBitmap(Bitmap& bitmap) {
    if (!IsMemory())
        return nullptr;
    if (bitmap.Bits() != 1 && bitmap.Bits() != DeviceBits())
        return nullptr;
    if (!bitmap.IsStock()) {
        if (bitmap.SelectedInto() != nullptr && bitmap.SelectedInto() != this)
            return nullptr;
        bitmap.SetSelectedInto(this);
    }
    if (m_pSurface != &bitmap && !m_pSurface->IsStock())
        m_pSurface->SetSelectedInto(nullptr);
    return Replace(m_pSurface, bitmap);
}

Pen* DeviceContext::SelectPen(Pen& pen) {
    return Replace(m_pPen, pen);
}

Brush* DeviceContext::SelectBrush(Brush& brush) {
    return Replace(m_pBrush, brush);
}

Palette* DeviceContext::SelectPalette(Palette& palette, bool bForceBackground) {
    m_bForceBackground = bForceBackground;
    return Replace(m_pPalette, palette);
}

COLORREF DeviceContext::SetTextColour(COLORREF colour) {
    COLORREF previous = m_textColour;
    m_textColour = colour;
    return previous;
}

COLORREF DeviceContext::SetBkColour(COLORREF colour) {
    COLORREF previous = m_bkColour;
    m_bkColour = colour;
    return previous;
}

void DeviceContext::SetClipRegion(const RECT* pRect) {
    m_bClipped = pRect != nullptr;
    m_clip = m_bClipped ? *pRect : RECT{0, 0, 0, 0};
}

RECT DeviceContext::ClipRect() const {
    RECT extent = m_pWindow != nullptr ? m_limit : m_pSurface->Extent();
    return m_bClipped ? Intersection(extent, m_clip) : extent;
}

void DeviceContext::Drawn(const RECT& rect) const {
    if (m_pWindow != nullptr && !IsEmpty(rect))
        m_pWindow->Drawn(rect);
}

} // namespace gdi
