// The headless screen: windows are drawn into the screen's picture in memory, in their
// stacking order, each clipped to its parents; the cursor is a point that moves when
// the program moves it.
#include "window/Backend.h"
#include "window/Messages.h"

#include "gdi/Gdi.h"
#include "gdi/Rectangles.h"
#include "gdi/Screen.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace win {

namespace {

void CopyToScreen(Window& window, const RECT& clip) {
    RECT screenRect = ScreenRect(window);
    RECT area = gdi::Intersection(screenRect, clip);
    if (gdi::IsEmpty(area))
        return;
    gdi::Bitmap& frame = gdi::TheScreen().Frame();
    gdi::Bitmap& pixels = window.Pixels();
    area = gdi::Intersection(area, frame.Extent());
    const size_t nBytesPerPixel = static_cast<size_t>(frame.Bits() / 8);
    const size_t nBytes = static_cast<size_t>(area.right - area.left) * nBytesPerPixel;
    for (LONG y = area.top; y < area.bottom; ++y) {
        const BYTE* pFrom = pixels.Row(y - screenRect.top) +
                            static_cast<size_t>(area.left - screenRect.left) * nBytesPerPixel;
        std::memcpy(frame.Row(y) + static_cast<size_t>(area.left) * nBytesPerPixel, pFrom, nBytes);
    }
    for (Window* pChild : window.children)
        if ((pChild->style & WS_VISIBLE) != 0)
            CopyToScreen(*pChild, area);
}

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend() {
        const gdi::Screen& screen = gdi::TheScreen();
        m_ptCursor = POINT{screen.Width() / 2, screen.Height() / 2};
    }

    void WindowShown(Window& window, bool /*bShown*/) override { Compose(ScreenRect(window)); }

    void Present(Window& window, const RECT& area) override {
        if (!IsShown(window))
            return;
        RECT rc = area;
        POINT pt = ClientOrigin(window);
        OffsetRect(&rc, pt.x, pt.y);
        Compose(rc);
    }

    POINT CursorPos() override { return m_ptCursor; }

    bool MoveCursor(POINT pt) override {
        const gdi::Screen& screen = gdi::TheScreen();
        pt.x = std::min(std::max(pt.x, LONG{0}), static_cast<LONG>(screen.Width() - 1));
        pt.y = std::min(std::max(pt.y, LONG{0}), static_cast<LONG>(screen.Height() - 1));
        if (pt.x == m_ptCursor.x && pt.y == m_ptCursor.y)
            return true;
        m_ptCursor = pt;
        PostMouseInput(WM_MOUSEMOVE, 0, pt);
        return true;
    }

    void WaitForInput(DWORD nMilliseconds) override {
        // Nothing comes from outside: waiting without limit would never end.
        if (nMilliseconds == INFINITE)
            nMilliseconds = 1000;
        std::this_thread::sleep_for(std::chrono::milliseconds(nMilliseconds));
    }

private:
    // The screen within a rectangle, made again from the windows over it.
    static void Compose(const RECT& rc) {
        for (Window* pWindow : TopLevelWindows())
            if ((pWindow->style & WS_VISIBLE) != 0)
                CopyToScreen(*pWindow, rc);
    }

    POINT m_ptCursor;
};

std::unique_ptr<Backend>& Installed() {
    static auto* pBackend = new std::unique_ptr<Backend>;
    return *pBackend;
}

// The display is told of every change; a window's foreground realisation is told to
// every top-level window as well.
void BroadcastPaletteChange(HWND hRealizer) {
    TheBackend().PaletteChanged();
    if (hRealizer == nullptr)
        return;
    for (Window* pWindow : TopLevelWindows())
        if (FindWindow(pWindow) != nullptr)
            Send(*pWindow, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(hRealizer), 0);
}

BackendFactory g_pfnFactory = nullptr;

} // namespace

HWND Backend::WindowOfNumber(unsigned long nNumber) {
    return FindWindow(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(nNumber)));
}

void SetBackendFactory(BackendFactory pfnFactory) {
    g_pfnFactory = pfnFactory;
}

Backend& TheBackend() {
    std::unique_ptr<Backend>& pBackend = Installed();
    if (pBackend == nullptr && g_pfnFactory != nullptr) {
        BackendFactory pfnFactory = g_pfnFactory;
        g_pfnFactory = nullptr;
        std::unique_ptr<Backend> pMade = pfnFactory();
        if (Installed() == nullptr)
            InstallBackend(std::move(pMade));
    }
    if (pBackend == nullptr)
        InstallBackend(std::make_unique<HeadlessBackend>());
    return *pBackend;
}

void RemoveBackend() {
    Installed().reset();
}

void InstallBackend(std::unique_ptr<Backend> pBackend) {
    Installed() = std::move(pBackend);
    gdi::SetPaletteChangeListener(BroadcastPaletteChange);
    gdi::SetForegroundQuery([] { return GetForegroundWindow() != nullptr; });
}

} // namespace win
