// A device context: a memory context (its selected bitmap) or a context of the screen,
// with the palette, pen, brush, colours and clip region selected into it.
#pragma once

#include "gdi/Bitmap.h"
#include "gdi/Palette.h"
#include "gdi/PenBrush.h"
#include "gdi/WindowSurface.h"

namespace gdi {

class DeviceContext : public Object {
public:
    // A memory context starts with the 1 x 1 monochrome bitmap; a screen context draws on
    // the screen. Both start with the default palette, a black pen, a white brush, black
    // text on white and no clip region.
    static std::unique_ptr<DeviceContext> ForMemory();
    static std::unique_ptr<DeviceContext> ForScreen();
    // A context of a window draws on the window's surface, within the limit given.
    static std::unique_ptr<DeviceContext> ForWindow(WindowSurface& window, const RECT& limit);
    ~DeviceContext() override;

    static bool IsOfType(int nType) { return nType == OBJ_DC || nType == OBJ_MEMDC; }
    bool IsMemory() const { return Type() == OBJ_MEMDC; }

    // A window's context has the window's picture in its surface first.
    Bitmap& Surface() {
        BringPictureBack();
        return *m_pSurface;
    }
    const Bitmap& Surface() const {
        BringPictureBack();
        return *m_pSurface;
    }
    // The surface's depth, without bringing the picture back.
    int SurfaceBits() const { return m_pSurface->Bits(); }
    // The surface's depth is the device's, whatever bitmap a memory context holds.
    int DeviceBits() const;

    // Each gives the object it replaces; SelectBitmap gives null when the bitmap cannot go
    // into this context: not a memory context, selected into another one, or of a depth
    // other than 1 and the device's.
    Bitmap* SelectBitmap(Bitmap& bitmap);
    Pen* SelectPen(Pen& pen);
    Brush* SelectBrush(Brush& brush);
    Palette* SelectPalette(Palette& palette, bool bForceBackground);

    Palette& SelectedPalette() const { return *m_pPalette; }
    Pen& SelectedPen() const { return *m_pPen; }
    Brush& SelectedBrush() const { return *m_pBrush; }
    bool ForcesBackground() const { return m_bForceBackground; }

    COLORREF TextColour() const { return m_textColour; }
    COLORREF BkColour() const { return m_bkColour; }
    COLORREF SetTextColour(COLORREF colour);
    COLORREF SetBkColour(COLORREF colour);

    // The clip region (a copy of the one selected), or none.
    void SetClipRegion(const RECT* pRect);
    // The clip region's rectangle; null when none is selected.
    const RECT* ClipRegion() const { return m_bClipped ? &m_clip : nullptr; }
    // Where drawing may go: the surface (a window's: its limit), within the clip region
    // when there is one.
    RECT ClipRect() const;

    // The window of a window's context, else null.
    WindowSurface* Window() const { return m_pWindow; }
    // Drawing changed this part of the surface; a window is told.
    void Drawn(const RECT& rect) const;

private:
    DeviceContext(int nType, Bitmap& surface);

    void BringPictureBack() const {
        if (m_pWindow != nullptr)
            m_pWindow->BringPictureBack();
    }
    template <class TObject> TObject* Replace(TObject*& pSelected, TObject& object);

    Bitmap* m_pSurface;
    Palette* m_pPalette;
    Pen* m_pPen;
    Brush* m_pBrush;
    bool m_bForceBackground = false;
    COLORREF m_textColour = RGB(0, 0, 0);
    COLORREF m_bkColour = RGB(255, 255, 255);
    bool m_bClipped = false;
    RECT m_clip = {0, 0, 0, 0};
    WindowSurface* m_pWindow = nullptr;
    RECT m_limit = {0, 0, 0, 0};
};

} // namespace gdi
