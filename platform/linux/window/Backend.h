// Where windows are shown and input comes from: the headless screen in memory, or a
// display server. The window layer tells it what changed and asks it for input.
#pragma once

#include "window/Window.h"

#include <memory>

namespace win {

class Backend {
public:
    virtual ~Backend() = default;

    virtual void WindowCreated(Window& /*window*/) {}
    virtual void WindowShown(Window& /*window*/, bool /*bShown*/) {}
    virtual void WindowDestroyed(Window& /*window*/) {}
    // The window's place or size changed (window.rect holds the new one).
    virtual void WindowMoved(Window& /*window*/) {}
    // Drawing changed this part of the window's client area.
    virtual void Present(Window& window, const RECT& area) = 0;
    // The picture a window's contexts draw on, nWidth x nHeight in the screen's format,
    // when the backend has one that shows without a copy (memory shared with the
    // display); null: the window makes its own.
    virtual std::unique_ptr<gdi::Bitmap> MakeSurface(Window& /*window*/, int /*nWidth*/,
                                                     int /*nHeight*/) {
        return nullptr;
    }
    // A bitmap of the screen's format whose copies onto the window go from its own memory
    // to the display (PutBitmap); null when the backend has none.
    virtual std::unique_ptr<gdi::Bitmap> MakeDirectBitmap(Window& /*window*/, int /*nWidth*/,
                                                          int /*nHeight*/) {
        return nullptr;
    }
    // The area of the window shown from such a bitmap, from the area moved by (dx, dy) in
    // it; false for any other bitmap, or when the window is not shown here.
    virtual bool PutBitmap(Window& /*window*/, const gdi::Bitmap& /*bitmap*/, const RECT& /*area*/,
                           int /*dx*/, int /*dy*/) {
        return false;
    }
    // The window's picture as the display shows it, read into its surface; false, and the
    // surface unchanged, when the display cannot give it.
    virtual bool ReadBack(Window& /*window*/, gdi::Bitmap& /*surface*/) { return false; }
    // The system palette changed (an 8-bit screen).
    virtual void PaletteChanged() {}
    virtual void CursorChanged(HCURSOR /*hCursor*/) {}

    // The window a number names: here one of this program's own handles; a display
    // server's backend gives its windows too.
    virtual HWND WindowOfNumber(unsigned long nNumber);

    virtual POINT CursorPos() = 0;
    // False when the cursor cannot be moved; it is kept on the screen.
    virtual bool MoveCursor(POINT pt) = 0;

    // Puts what the display sent into the message queue, without waiting.
    virtual void PollInput() {}
    // Waits for input, at most nMilliseconds (INFINITE: without limit).
    virtual void WaitForInput(DWORD nMilliseconds) = 0;
};

// The backend in use: the one installed, else the factory's, else the headless screen.
Backend& TheBackend();
void InstallBackend(std::unique_ptr<Backend> pBackend);
typedef std::unique_ptr<Backend> (*BackendFactory)();
void SetBackendFactory(BackendFactory pfnFactory);
// Ends the backend in use (its windows on a display server, its connection).
void RemoveBackend();

} // namespace win
