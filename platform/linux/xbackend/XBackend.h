// The window layer's backend on an X display: each window of the program an X window
// (a full-screen one above all others, without a frame), a foreign window a stand-in
// that the program's windows can be children of, the host's window adopted for the
// full-screen one; pictures put through the presenter, the system palette in each
// window's colormap on a palette visual, X events as the window layer's input. Each
// window is drawn in its own visual: a given window's, a child in its parent's, one of
// the program's own top-level windows in the screen's default. A given window's or the
// screen's new size reaches the window layer's windows.
#pragma once

#include "xbackend/DisplayBackend.h"
#include "window/Backend.h"

#include "x11/Connection.h"
#include "x11/PaletteColormap.h"
#include "x11/Presenter.h"
#include "x11/VisualFormat.h"

#include <chrono>
#include <map>
#include <memory>

namespace x11 {

class XBackend final : public win::Backend {
public:
    // The backend on $DISPLAY, with the headless screen opened at the depth of the window
    // drawn in (the given one, else the screen's default visual) and the display's size;
    // null with the reason in error when the display or that window cannot be used.
    static std::unique_ptr<XBackend> Open(const DisplayChoice& choice, std::string& error);
    ~XBackend() override;

    void WindowCreated(win::Window& window) override;
    void WindowShown(win::Window& window, bool bShown) override;
    void WindowDestroyed(win::Window& window) override;
    void WindowMoved(win::Window& window) override;
    void Present(win::Window& window, const RECT& area) override;
    // The presenter's image itself where its layout allows (Presenter::MakeSurface).
    std::unique_ptr<gdi::Bitmap> MakeSurface(win::Window& window, int nWidth, int nHeight) override;
    // Bitmaps in memory shared with the server, through the window's presenter
    // (Presenter::MakeSharedBitmap, PutBitmap, ReadBack).
    std::unique_ptr<gdi::Bitmap> MakeDirectBitmap(win::Window& window, int nWidth,
                                                  int nHeight) override;
    bool PutBitmap(win::Window& window, const gdi::Bitmap& bitmap, const RECT& area, int dx,
                   int dy) override;
    bool ReadBack(win::Window& window, gdi::Bitmap& surface) override;
    void PaletteChanged() override;
    void CursorChanged(HCURSOR hCursor) override;
    HWND WindowOfNumber(unsigned long nNumber) override;
    POINT CursorPos() override;
    bool MoveCursor(POINT pt) override;
    void PollInput() override;
    void WaitForInput(DWORD nMilliseconds) override;

    // For a program that puts pictures on the display itself: the connection, and the
    // X window that shows one of its windows (0 when none does) and its visual.
    Display* DisplayHandle() const { return Dpy(); }
    ::Window IdOf(const win::Window& window) const;
    const VisualFormat& FormatOf(const win::Window& window) const;

private:
    struct Shown {
        ::Window id = 0;
        bool bOwn = false;             // made here, so destroyed here
        bool bGone = false;            // the server destroyed it
        bool bInput = false;           // its keys and the mouse reach the program
        Colormap previousColormap = 0; // an adopted window's own, put back when we leave it
        VisualFormat format{};         // the window's visual
        Colormap colormap = 0;         // of that visual: made with it or found on it
        std::unique_ptr<Presenter> pPresenter;
        std::unique_ptr<PaletteColormap> pColormap;
    };

    using InputClock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kFreshLook{1};

    XBackend(std::unique_ptr<Connection> pConnection, const VisualCheck& defaultCheck,
             ::Window hostWindow);
    Display* Dpy() const { return m_pConnection->Handle(); }
    ::Window ParentIdOf(const win::Window& window) const;
    void MakeOwnWindow(win::Window& window, Shown& shown);
    void AdoptWindow(win::Window& window, Shown& shown, ::Window id, long nEventMask);
    void StorePalette(Shown& shown);
    const Shown* ShownParent(const win::Window& window) const;
    // The screen's or an adopted window's new size, to the window layer's windows.
    void ScreenResized(int nWidth, int nHeight);
    void Reconfigured(win::Window& window, const XConfigureEvent& event);
    void LeaveWindow(Shown& shown);
    // The window's presenter, made or resized to nWidth x nHeight; null when the window
    // is not shown here.
    Presenter* PresenterOf(win::Window& window, int nWidth, int nHeight);
    // The presenter of the window's size.
    Presenter* PresenterOf(win::Window& window);
    void TakeInput(win::Window& window);
    void Dispatch(XEvent& event);
    bool ConnectionReadable();
    bool LookReadable(int nTimeoutMs);
    void FlushRequests();
    // Requests made on the connection other than raw ones (RawRequest.h).
    unsigned long XlibRequestsMade() const;
    void ForgetTree(win::Window& window);
    win::Window* WindowOfId(::Window id) const;

    std::unique_ptr<Connection> m_pConnection;
    // The screen's default visual, for the program's own top-level windows.
    VisualCheck m_defaultCheck;
    ::Window m_hostWindow = 0;
    bool m_bHostTaken = false;
    ::Window m_adopting = 0; // the foreign window a stand-in is being made for
    Cursor m_invisibleCursor = 0;
    POINT m_ptLastCursor = {0, 0};
    std::map<const win::Window*, Shown> m_shown;
    // That the last wait saw the connection readable, until PollInput acts on it; when
    // the last look was.
    bool m_bWaitSawConnection = false;
    InputClock::time_point m_lookedAt{};
    // XlibRequestsMade at Xlib's last flush.
    unsigned long m_nFlushedAt = 0;
};

} // namespace x11
