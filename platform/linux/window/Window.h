// A window of the native window layer and the tree of live windows. A handle is the
// address of its window; it is valid while the window is in the table, so a stale
// handle is refused instead of followed (and its memory is held back a while, as the
// graphics objects' is). Everything runs on the program's one thread.
#pragma once

#include "window/WindowClass.h"
#include "gdi/HandleMemory.h"
#include "gdi/WindowSurface.h"

#include <memory>
#include <string>
#include <vector>

namespace win {

class Window final : public gdi::WindowSurface, public gdi::HandleAllocated {
public:
    Window(WindowClass* pClass, Window* pParent, DWORD dwStyle, DWORD dwExStyle, const RECT& rect);

    HWND Handle() { return this; }
    WindowClass& Class() const { return *m_pClass; }
    bool IsDesktop() const { return m_pClass == nullptr; }
    bool IsChild() const { return (style & WS_CHILD) != 0 && parent != nullptr; }

    // The client area's size: no frames in this layer, so the window's own.
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
    RECT ClientRect() const { return RECT{0, 0, Width(), Height()}; }

    gdi::Bitmap& Pixels() override;
    HWND Owner() const override { return const_cast<Window*>(this); }
    bool InForeground() const override;
    void Drawn(const RECT& area) override;
    std::unique_ptr<gdi::Bitmap> MakeDirectBitmap(int nWidth, int nHeight) override;
    bool ShowDirectly(const gdi::Bitmap& bitmap, const RECT& area, int dx, int dy) override;
    void BringPictureBack() override;

    // A context opened on the window; the surface is replaced only when none is open.
    void ContextOpened() { ++m_nContexts; }
    void ContextClosed() { --m_nContexts; }

    Window* parent;          // a child's parent
    Window* owner = nullptr; // a top-level window's owner
    DWORD style;
    DWORD exStyle;
    RECT rect; // in the parent's client area; on the screen for a top-level window
    std::string text;
    UINT_PTR id = 0;
    LONG_PTR userData = 0;
    WNDPROC pfnWndProc;
    std::vector<BYTE> extraBytes;
    RECT update = {0, 0, 0, 0}; // what waits to be painted, in the client area
    bool bErase = false;
    bool bDestroying = false;
    std::vector<Window*> children;

private:
    WindowClass* m_pClass;
    std::unique_ptr<gdi::Bitmap> m_pPixels;
    // A direct copy left the display's picture newer than the pixels.
    bool m_bPictureOnDisplay = false;
    int m_nContexts = 0;
};

// Windows in the table.
Window* FindWindow(HWND hWnd);
Window& Desktop();
Window& AddWindow(std::unique_ptr<Window> pWindow);
void RemoveWindow(Window& window);
bool AnyWindowOfClass(const WindowClass& cls);
// Top-level windows from the bottom of the stack up (topmost ones last); then every window.
std::vector<Window*> TopLevelWindows();
std::vector<Window*> AllWindows();

// Shown: visible, and so are all its parents.
bool IsShown(const Window& window);
// The client area's top left corner on the screen, and the window's rectangle there.
POINT ClientOrigin(const Window& window);
RECT ScreenRect(const Window& window);
// The part of the client area inside all its parents, in client coordinates.
RECT VisibleClientRect(const Window& window);
// The deepest shown window under a point of the screen; the desktop when none.
Window& WindowAt(POINT pt);

} // namespace win
