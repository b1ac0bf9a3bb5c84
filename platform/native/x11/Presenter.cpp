#include "Presenter.h"

#include <X11/extensions/XShm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace x11 {

namespace {

void CheckSize(int nWidth, int nHeight) {
    if (nWidth < 1 || nHeight < 1)
        throw std::invalid_argument("a presenter's window is at least 1 x 1");
}

struct Completion {
    Drawable drawable;
    ShmSeg segment;
    int nType;
};

RECT Union(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

bool Meet(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Bool IsCompletion(Display*, XEvent* pEvent, XPointer pArgument) {
    const Completion* pWanted = reinterpret_cast<const Completion*>(pArgument);
    if (pEvent->type != pWanted->nType)
        return False;
    const XShmCompletionEvent* pDone = reinterpret_cast<const XShmCompletionEvent*>(pEvent);
    return pDone->drawable == pWanted->drawable && pDone->shmseg == pWanted->segment ? True
                                                                                    : False;
}

} // namespace

bool SharedMemoryRefused() {
    const char* pszValue = std::getenv("QUIBEL_X11_NO_SHM");
    return pszValue != nullptr && std::strcmp(pszValue, "1") == 0;
}

Presenter::Presenter(Display* pDisplay, Window window, const VisualFormat& format, int nWidth,
                     int nHeight, PresenterOptions options)
    : m_pDisplay(pDisplay), m_window(window), m_format(format), m_options(options),
      m_gc(XCreateGC(pDisplay, window, 0, nullptr)),
      m_nCompletionEvent(XShmGetEventBase(pDisplay) + ShmCompletion) {
    try {
        MakeImage(nWidth, nHeight);
    } catch (...) {
        XFreeGC(pDisplay, m_gc);
        throw;
    }
}

Presenter::~Presenter() {
    AwaitServer();
    m_pImage.reset();
    XFreeGC(m_pDisplay, m_gc);
}

void Presenter::MakeImage(int nWidth, int nHeight) {
    CheckSize(nWidth, nHeight);
    if (m_pImage != nullptr)
        AwaitServer();
    m_pCopy.reset();
    m_pImage.reset();
    const bool bTryShared = m_options.bAllowShared && !SharedMemoryRefused();
    m_notShared.clear();
    m_pImage = FrameImage::Make(m_pDisplay, m_format, nWidth, nHeight, bTryShared, &m_notShared);
    if (m_pImage == nullptr)
        throw std::bad_alloc();
    if (m_pImage->IsShared())
        m_notShared.clear();
    m_pCopy = std::make_unique<PixelCopy>(m_format, m_pImage->Bits());
}

void Presenter::Resize(int nWidth, int nHeight) {
    if (nWidth != Width() || nHeight != Height())
        MakeImage(nWidth, nHeight);
}

void Presenter::Put(const gdi::Bitmap& surface, RECT rect) {
    if (!m_pCopy->Takes(surface.Bits()))
        throw std::invalid_argument(std::to_string(surface.Bits()) + "-bit surface on " +
                                    (m_format.bPalette ? "a palette" : "a true colour") +
                                    " visual");
    rect.left = std::max<LONG>(rect.left, 0);
    rect.top = std::max<LONG>(rect.top, 0);
    rect.right = std::min<LONG>(rect.right, std::min(surface.Width(), Width()));
    rect.bottom = std::min<LONG>(rect.bottom, std::min(surface.Height(), Height()));
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return;
    AwaitServer(rect);
    m_pCopy->Copy(surface, rect);
    const int nWidth = rect.right - rect.left;
    const int nHeight = rect.bottom - rect.top;
    if (m_pImage->IsShared()) {
        PutShared(rect.left, rect.top, nWidth, nHeight);
        return;
    }
    XPutImage(m_pDisplay, m_window, m_gc, m_pImage->Image(), rect.left, rect.top, rect.left,
              rect.top, static_cast<unsigned int>(nWidth), static_cast<unsigned int>(nHeight));
    XFlush(m_pDisplay);
}

void Presenter::PutShared(int x, int y, int nWidth, int nHeight) {
    const bool bEvent = m_options.wait == ShmWait::Completion;
    XShmPutImage(m_pDisplay, m_window, m_gc, m_pImage->Image(), x, y, x, y,
                 static_cast<unsigned int>(nWidth), static_cast<unsigned int>(nHeight),
                 bEvent ? True : False);
    if (bEvent) {
        const RECT rect{x, y, x + nWidth, y + nHeight};
        m_pending = m_nPending == 0 ? rect : Union(m_pending, rect);
        ++m_nPending;
        XFlush(m_pDisplay);
    } else {
        XSync(m_pDisplay, False);
    }
}

// Before the rectangle of the image is written: the server has read what it meets.
void Presenter::AwaitServer(const RECT& rect) {
    if (m_nPending > 0 && Meet(m_pending, rect))
        AwaitServer();
}

// Once it returns, the server has read the image for every put.
void Presenter::AwaitServer() {
    while (m_nPending > 0 && TakeCompletion())
        --m_nPending;
    if (m_nPending == 0)
        return;
    // The server's answer comes after the events: they are in the queue then, unless
    // the program's event loop has taken them.
    XSync(m_pDisplay, False);
    while (TakeCompletion()) {
    }
    m_nPending = 0;
}

// The completion of this presenter's put, when it is in the queue (without waiting).
bool Presenter::TakeCompletion() {
    Completion wanted{m_window, m_pImage->Segment().shmseg, m_nCompletionEvent};
    XEvent event;
    return XCheckIfEvent(m_pDisplay, &event, &IsCompletion, reinterpret_cast<XPointer>(&wanted)) !=
           False;
}

} // namespace x11
