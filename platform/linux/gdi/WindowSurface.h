// What the window layer gives the graphics layer: the picture a window's contexts draw
// on, told of each change, and the contexts of the screen and of windows.
#pragma once

#include "gdi/Bitmap.h"

#include <memory>

namespace gdi {

class WindowSurface {
public:
    virtual ~WindowSurface() = default;

    // The window's client area, in the device's format; the bitmap may be larger.
    virtual Bitmap& Pixels() = 0;
    virtual HWND Owner() const = 0;
    // Whether the window belongs to the foreground window, whose palette takes the
    // system palette.
    virtual bool InForeground() const = 0;
    // Drawing changed this part of the client area (already clipped to it).
    virtual void Drawn(const RECT& rect) = 0;

    // A bitmap of the device's format whose plain copies onto the window the display
    // takes from the bitmap's own memory (ShowDirectly); null when the display has none.
    virtual std::unique_ptr<Bitmap> MakeDirectBitmap(int /*nWidth*/, int /*nHeight*/) {
        return nullptr;
    }
    // The area of the client area shown from such a bitmap, from the area moved by
    // (dx, dy) in it, without the window's pixels; false: copy onto them as usual.
    virtual bool ShowDirectly(const Bitmap& /*bitmap*/, const RECT& /*area*/, int /*dx*/,
                              int /*dy*/) {
        return false;
    }
    // Before the pixels are read or drawn on: the display's picture into them, when a
    // direct copy left it newer.
    virtual void BringPictureBack() {}
};

// A context of the whole screen.
HDC OpenScreenContext();
// A context of a window's client area, limited to the given part of it.
HDC OpenWindowContext(WindowSurface& surface, const RECT& limit);
// Ends a context of the screen or of a window; false for any other handle.
bool CloseDisplayContext(HDC hDC);
// The window whose context it is; null for the screen's, a memory context or no context.
HWND OwnerOfContext(HDC hDC);

// Whether some window is in the foreground; the window layer tells.
typedef bool (*ForegroundQuery)();
void SetForegroundQuery(ForegroundQuery pfnQuery);
bool AnyWindowInForeground();

// Told when a realisation changed the system palette or a palette's mapping onto it:
// with the window whose context realised its palette in the foreground, else null.
typedef void (*PaletteChangeListener)(HWND hRealizer);
void SetPaletteChangeListener(PaletteChangeListener pfnListener);
void NotifyPaletteChange(HWND hRealizer);

} // namespace gdi
