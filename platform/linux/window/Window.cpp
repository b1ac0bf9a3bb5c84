#include "window/Window.h"
#include "window/Backend.h"

#include "gdi/MemoryEnd.h"
#include "gdi/Rectangles.h"
#include "gdi/Screen.h"

#include <algorithm>
#include <map>

namespace win {

namespace {

std::map<const Window*, std::unique_ptr<Window>>& Table() {
    static auto* pTable = new std::map<const Window*, std::unique_ptr<Window>>;
    return *pTable;
}

// Creation order, which is the stacking order of windows of the same kind.
std::vector<Window*>& CreationOrder() {
    static auto* pOrder = new std::vector<Window*>;
    return *pOrder;
}

// Made with the first call that needs it: it opens the screen.
Window*& DesktopIfMade() {
    static Window* pDesktop = nullptr;
    return pDesktop;
}

int SurfaceSide(LONG n) {
    return std::max(1, static_cast<int>(n));
}

Window* DeepestAt(Window& window, POINT pt) {
    for (auto it = window.children.rbegin(); it != window.children.rend(); ++it) {
        Window* pChild = *it;
        RECT rc = ScreenRect(*pChild);
        if ((pChild->style & WS_VISIBLE) != 0 && gdi::Contains(rc, pt.x, pt.y))
            return DeepestAt(*pChild, pt);
    }
    return &window;
}

} // namespace

Window::Window(WindowClass* pClass, Window* pParent, DWORD dwStyle, DWORD dwExStyle, const RECT& rc)
    : parent(pParent), style(dwStyle), exStyle(dwExStyle), rect(rc),
      pfnWndProc(pClass != nullptr ? pClass->pfnWndProc : nullptr),
      extraBytes(pClass != nullptr ? static_cast<size_t>(pClass->cbWndExtra) : 0),
      m_pClass(pClass) {}

gdi::Bitmap& Window::Pixels() {
    const int nWidth = SurfaceSide(Width());
    const int nHeight = SurfaceSide(Height());
    bool bFits =
        m_pPixels != nullptr && m_pPixels->Width() == nWidth && m_pPixels->Height() == nHeight;
    if (m_pPixels != nullptr && (bFits || m_nContexts > 0))
        return *m_pPixels;
    // Without the memory nothing can be drawn: a program that set an end for it ends
    // here, before anything unwinds.
    m_bPictureOnDisplay = false;
    gdi::EndingOnLackOfMemory([&]() {
        m_pPixels = TheBackend().MakeSurface(*this, nWidth, nHeight);
        if (m_pPixels == nullptr)
            m_pPixels = std::make_unique<gdi::Bitmap>(nWidth, nHeight, gdi::TheScreen().Bits());
    });
    return *m_pPixels;
}

bool Window::InForeground() const {
    const Window* pTop = this;
    while (pTop->IsChild())
        pTop = pTop->parent;
    return GetForegroundWindow() == pTop;
}

void Window::Drawn(const RECT& area) {
    gdi::EndingOnLackOfMemory([&]() { TheBackend().Present(*this, area); });
}

std::unique_ptr<gdi::Bitmap> Window::MakeDirectBitmap(int nWidth, int nHeight) {
    return TheBackend().MakeDirectBitmap(*this, nWidth, nHeight);
}

// Only onto the surface of the window's size, the one the display's picture is read into.
bool Window::ShowDirectly(const gdi::Bitmap& bitmap, const RECT& area, int dx, int dy) {
    const bool bFits = m_pPixels != nullptr && m_pPixels->Width() == SurfaceSide(Width()) &&
                       m_pPixels->Height() == SurfaceSide(Height());
    if (!bFits || !TheBackend().PutBitmap(*this, bitmap, area, dx, dy))
        return false;
    m_bPictureOnDisplay = true;
    return true;
}

// When the display cannot give the picture, the pixels stay as they are.
void Window::BringPictureBack() {
    if (!m_bPictureOnDisplay)
        return;
    m_bPictureOnDisplay = false;
    TheBackend().ReadBack(*this, *m_pPixels);
}

// Asking about a handle opens no screen: the desktop is only found once it was made.
Window* FindWindow(HWND hWnd) {
    if (hWnd == nullptr)
        return nullptr;
    if (hWnd == DesktopIfMade())
        return hWnd;
    auto it = Table().find(hWnd);
    return it != Table().end() ? it->second.get() : nullptr;
}

Window& Desktop() {
    Window*& pDesktop = DesktopIfMade();
    if (pDesktop == nullptr) {
        const gdi::Screen& screen = gdi::TheScreen();
        pDesktop = new Window(nullptr, nullptr, WS_VISIBLE, 0,
                              RECT{0, 0, screen.Width(), screen.Height()});
    }
    return *pDesktop;
}

Window& AddWindow(std::unique_ptr<Window> pWindow) {
    Window& window = *pWindow;
    Table()[&window] = std::move(pWindow);
    CreationOrder().push_back(&window);
    if (window.IsChild())
        window.parent->children.push_back(&window);
    return window;
}

void RemoveWindow(Window& window) {
    if (window.IsChild()) {
        auto& siblings = window.parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &window), siblings.end());
    }
    auto& order = CreationOrder();
    order.erase(std::remove(order.begin(), order.end(), &window), order.end());
    for (Window* pOther : order)
        if (pOther->owner == &window)
            pOther->owner = nullptr;
    Table().erase(&window);
}

bool AnyWindowOfClass(const WindowClass& cls) {
    for (Window* pWindow : CreationOrder())
        if (&pWindow->Class() == &cls)
            return true;
    return false;
}

std::vector<Window*> TopLevelWindows() {
    std::vector<Window*> windows;
    for (bool bTopmost : {false, true})
        for (Window* pWindow : CreationOrder())
            if (!pWindow->IsChild() && ((pWindow->exStyle & WS_EX_TOPMOST) != 0) == bTopmost)
                windows.push_back(pWindow);
    return windows;
}

std::vector<Window*> AllWindows() {
    return CreationOrder();
}

bool IsShown(const Window& window) {
    for (const Window* pWindow = &window; pWindow != nullptr;
         pWindow = pWindow->IsChild() ? pWindow->parent : nullptr)
        if ((pWindow->style & WS_VISIBLE) == 0)
            return false;
    return true;
}

POINT ClientOrigin(const Window& window) {
    POINT pt = {window.rect.left, window.rect.top};
    if (window.IsChild()) {
        POINT ptParent = ClientOrigin(*window.parent);
        pt.x += ptParent.x;
        pt.y += ptParent.y;
    }
    return pt;
}

RECT ScreenRect(const Window& window) {
    POINT pt = ClientOrigin(window);
    return RECT{pt.x, pt.y, pt.x + window.Width(), pt.y + window.Height()};
}

RECT VisibleClientRect(const Window& window) {
    RECT visible = ScreenRect(window);
    for (const Window* pWindow = &window; pWindow->IsChild(); pWindow = pWindow->parent)
        visible = gdi::Intersection(visible, ScreenRect(*pWindow->parent));
    POINT origin = ClientOrigin(window);
    return gdi::Intersection(RECT{visible.left - origin.x, visible.top - origin.y,
                                  visible.right - origin.x, visible.bottom - origin.y},
                             window.ClientRect());
}

Window& WindowAt(POINT pt) {
    std::vector<Window*> windows = TopLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (((*it)->style & WS_VISIBLE) != 0 && gdi::Contains(ScreenRect(**it), pt.x, pt.y))
            return *DeepestAt(**it, pt);
    return Desktop();
}

} // namespace win
