#include "x11/Presenter.h"
#include "x11/ErrorTrap.h"
#include "x11/RawRequest.h"

#include <X11/Xlib-xcb.h>
#include <X11/extensions/XShm.h>
#include <xcb/shm.h>

#include <algorithm>
#include <cstdint>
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

RECT Union(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

bool Meet(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The fields of a request, each in the client's byte order, one after another.
class RequestBytes {
public:
    template <typename T> RequestBytes& Add(T value) {
        std::memcpy(m_bytes + m_nSize, &value, sizeof value);
        m_nSize += sizeof value;
        return *this;
    }
    const unsigned char* Data() const { return m_bytes; }
    size_t Size() const { return m_nSize; }

private:
    unsigned char m_bytes[40] = {};
    size_t m_nSize = 0;
};

// A put from a shared bitmap of at least this many bytes skips the rows never written,
// where they make a run of at least kLeastFill bytes.
const size_t kSparseFrom = size_t{256} << 10;
const size_t kLeastFill = size_t{64} << 10;

const uint8_t kShmPutImage = 3;
const uint16_t kShmPutImageWords = 10;

// MIT-SHM's major opcode on the connection; 0 when the server lacks the extension.
uint8_t ShmOpcode(Display* pDisplay) {
    const xcb_query_extension_reply_t* pReply =
        xcb_get_extension_data(XGetXCBConnection(pDisplay), &xcb_shm_id);
    return pReply != nullptr && pReply->present != 0 ? pReply->major_opcode : 0;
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
      m_nCompletionEvent(XShmGetEventBase(pDisplay) + ShmCompletion),
      m_nShmOpcode(ShmOpcode(pDisplay)) {
    // The GC's values are the server's from now on: a raw put names it as it is.
    XFlushGC(pDisplay, m_gc);
    try {
        MakeImage(nWidth, nHeight);
    } catch (...) {
        XFreeGC(pDisplay, m_gc);
        throw;
    }
}

Presenter::~Presenter() {
    ReleaseImage();
    ReleaseBitmaps();
    if (m_zeroGc != nullptr)
        XFreeGC(m_pDisplay, m_zeroGc);
    XFreeGC(m_pDisplay, m_gc);
}

// The server reads the image no more; a surface made of it may keep it.
void Presenter::ReleaseImage() {
    if (m_pImage == nullptr)
        return;
    AwaitServer();
    m_pImage->LetServerGo();
    m_pCopy.reset();
    m_pImage.reset();
}

void Presenter::MakeImage(int nWidth, int nHeight) {
    CheckSize(nWidth, nHeight);
    ReleaseImage();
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
    const int nWidth = rect.right - rect.left;
    const int nHeight = rect.bottom - rect.top;
    if (IsImage(surface)) {
        if (m_pImage->IsShared() && SendSharedPut(*m_pImage, rect.left, rect.top, rect))
            return;
        PutImage(rect.left, rect.top, nWidth, nHeight, false);
        XFlush(m_pDisplay);
        return;
    }
    AwaitServer(rect);
    m_pCopy->Copy(surface, rect);
    if (m_pImage->IsShared()) {
        PutShared(rect.left, rect.top, nWidth, nHeight);
        return;
    }
    PutImage(rect.left, rect.top, nWidth, nHeight, false);
    XFlush(m_pDisplay);
}

std::unique_ptr<gdi::Bitmap> Presenter::MakeSurface() const {
    const int nBits = m_format.bPalette ? 8 : 32;
    const ImageBits bits = m_pImage->Bits();
    if (!m_pCopy->CopiesAsItIs() || bits.nBytesPerLine != gdi::RowBytes(Width(), nBits))
        return nullptr;
    std::shared_ptr<BYTE> pPixels(m_pImage, reinterpret_cast<BYTE*>(bits.pData));
    return std::make_unique<gdi::Bitmap>(Width(), Height(), nBits, std::move(pPixels));
}

std::unique_ptr<gdi::Bitmap> Presenter::MakeSharedBitmap(int nWidth, int nHeight) {
    CheckSize(nWidth, nHeight);
    const int nBits = m_format.bPalette ? 8 : 32;
    if (!m_pImage->IsShared() || !m_pCopy->CopiesAsItIs())
        return nullptr;
    std::shared_ptr<FrameImage> pImage =
        FrameImage::Make(m_pDisplay, m_format, nWidth, nHeight, true, nullptr, true);
    if (pImage == nullptr || !pImage->IsShared() ||
        pImage->Bits().nBytesPerLine != gdi::RowBytes(nWidth, nBits))
        return nullptr;
    m_bitmaps.erase(
        std::remove_if(m_bitmaps.begin(), m_bitmaps.end(),
                       [](const SharedBitmap& shared) { return shared.pImage.expired(); }),
        m_bitmaps.end());
    std::shared_ptr<BYTE> pPixels(pImage, reinterpret_cast<BYTE*>(pImage->Bits().pData));
    std::unique_ptr<gdi::Bitmap> pBitmap =
        gdi::Bitmap::OverOwnPages(nWidth, nHeight, nBits, std::move(pPixels));
    m_bitmaps.push_back(SharedBitmap{pBitmap.get(), pImage});
    return pBitmap;
}

// A bitmap keeps its image alive: while the image lives, the bitmap at that address is
// its own (a gone one's address may be another's).
std::shared_ptr<FrameImage> Presenter::SharedImageOf(const gdi::Bitmap& bitmap) const {
    for (const SharedBitmap& shared : m_bitmaps)
        if (shared.pBitmap == &bitmap)
            if (std::shared_ptr<FrameImage> pImage = shared.pImage.lock())
                return pImage;
    return nullptr;
}

bool Presenter::PutBitmap(const gdi::Bitmap& bitmap, RECT rect, int dx, int dy) {
    const std::shared_ptr<FrameImage> pImage = SharedImageOf(bitmap);
    if (pImage == nullptr)
        return false;
    // Its rows are made first when it kept one value or indices.
    bitmap.Data();
    rect.left = std::max<LONG>({rect.left, 0, -dx});
    rect.top = std::max<LONG>({rect.top, 0, -dy});
    rect.right = std::min<LONG>({rect.right, Width(), bitmap.Width() - dx});
    rect.bottom = std::min<LONG>({rect.bottom, Height(), bitmap.Height() - dy});
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return true;
    const size_t nArea = static_cast<size_t>(rect.right - rect.left) *
                         static_cast<size_t>(rect.bottom - rect.top) *
                         static_cast<size_t>(bitmap.Bits() / 8);
    if (nArea >= kSparseFrom)
        PutWrittenRows(*pImage, rect, dx, dy);
    else
        PutRows(*pImage, rect.left + dx, rect.top + dy, rect);
    return true;
}

// The rows of the image's memory that were never written go as fills, in runs of at
// least kLeastFill bytes; the others (and shorter runs between them) as puts, in the
// order of the rows, so the server's picture is the same.
void Presenter::PutWrittenRows(const FrameImage& image, RECT rect, int dx, int dy) {
    const size_t nStride = static_cast<size_t>(image.Image()->bytes_per_line);
    const LONG nLeastRows = static_cast<LONG>((kLeastFill + nStride - 1) / nStride);
    const LONG nEnd = rect.bottom + dy;
    // The first row at or after y that holds a written byte, and the row after the run of
    // rows from there that do.
    auto nextWritten = [&](LONG y) {
        return std::min<LONG>(
            nEnd, static_cast<LONG>(image.NextWritten(static_cast<size_t>(y) * nStride) / nStride));
    };
    auto endOfWritten = [&](LONG y) {
        const size_t nAt = image.EndOfWritten(std::max(
            static_cast<size_t>(y) * nStride, image.NextWritten(static_cast<size_t>(y) * nStride)));
        return std::max<LONG>(
            y + 1, std::min<LONG>(nEnd, static_cast<LONG>((nAt + nStride - 1) / nStride)));
    };
    for (LONG y = rect.top + dy; y < nEnd;) {
        LONG nNext = nextWritten(y);
        if (nNext - y >= nLeastRows || nNext == nEnd) {
            if (nNext > y)
                FillWithZero(RECT{rect.left, y - dy, rect.right, nNext - dy});
            y = nNext;
            continue;
        }
        nNext = endOfWritten(nNext);
        for (LONG nAfter = nextWritten(nNext);
             nNext < nEnd && nAfter - nNext < nLeastRows && nAfter < nEnd;
             nAfter = nextWritten(nNext))
            nNext = endOfWritten(nAfter);
        PutRows(image, rect.left + dx, y, RECT{rect.left, y - dy, rect.right, nNext - dy});
        y = nNext;
    }
}

void Presenter::PutRows(const FrameImage& image, int xSrc, int ySrc, const RECT& target) {
    if (SendSharedPut(image, xSrc, ySrc, target))
        return;
    XShmPutImage(m_pDisplay, m_window, m_gc, image.Image(), xSrc, ySrc, target.left, target.top,
                 static_cast<unsigned int>(target.right - target.left),
                 static_cast<unsigned int>(target.bottom - target.top), False);
    XFlush(m_pDisplay);
}

// What a put of zero bytes shows, as one request that reads no memory. Xlib's buffer
// goes out before any raw put that follows (RawRequest.h), and at the loop's next wait.
void Presenter::FillWithZero(const RECT& target) {
    if (m_zeroGc == nullptr) {
        XGCValues values = {};
        values.foreground = 0;
        m_zeroGc = XCreateGC(m_pDisplay, m_window, GCForeground, &values);
    }
    XFillRectangle(m_pDisplay, m_window, m_zeroGc, target.left, target.top,
                   static_cast<unsigned int>(target.right - target.left),
                   static_cast<unsigned int>(target.bottom - target.top));
}

bool Presenter::ReadBack(const gdi::Bitmap& surface) {
    if (!IsImage(surface) || !m_pImage->IsShared())
        return false;
    AwaitServer();
    ErrorTrap trap(m_pDisplay);
    const bool bRead =
        XShmGetImage(m_pDisplay, m_window, m_pImage->Image(), 0, 0, AllPlanes) != False;
    return !trap.Caught() && bRead;
}

// The server lets go of the shared bitmaps' memory, which they keep.
void Presenter::ReleaseBitmaps() {
    for (const SharedBitmap& shared : m_bitmaps)
        if (std::shared_ptr<FrameImage> pImage = shared.pImage.lock())
            pImage->LetServerGo();
    m_bitmaps.clear();
}

bool Presenter::IsImage(const gdi::Bitmap& surface) const {
    return surface.Data() == reinterpret_cast<const BYTE*>(m_pImage->Bits().pData) &&
           surface.Width() == Width() && surface.Height() == Height();
}

// The image's rectangle to the same place in the window (the request not yet sent).
void Presenter::PutImage(int x, int y, int nWidth, int nHeight, bool bCompletion) {
    const unsigned int width = static_cast<unsigned int>(nWidth);
    const unsigned int height = static_cast<unsigned int>(nHeight);
    if (m_pImage->IsShared())
        XShmPutImage(m_pDisplay, m_window, m_gc, m_pImage->Image(), x, y, x, y, width, height,
                     bCompletion ? True : False);
    else
        XPutImage(m_pDisplay, m_window, m_gc, m_pImage->Image(), x, y, x, y, width, height);
}

// The target rectangle of the window from the shared image's rectangle of its size at
// (xSrc, ySrc), sent at once, without a completion event; false when the connection
// cannot take it that way.
bool Presenter::SendSharedPut(const FrameImage& frame, int xSrc, int ySrc, const RECT& target) {
    if (m_nShmOpcode == 0)
        return false;
    const XImage& image = *frame.Image();
    const XShmSegmentInfo& segment = frame.Segment();
    RequestBytes request;
    request.Add(m_nShmOpcode).Add(kShmPutImage).Add(kShmPutImageWords);
    request.Add(static_cast<uint32_t>(m_window)).Add(static_cast<uint32_t>(XGContextFromGC(m_gc)));
    request.Add(static_cast<uint16_t>(image.width)).Add(static_cast<uint16_t>(image.height));
    request.Add(static_cast<uint16_t>(xSrc)).Add(static_cast<uint16_t>(ySrc));
    request.Add(static_cast<uint16_t>(target.right - target.left))
        .Add(static_cast<uint16_t>(target.bottom - target.top));
    request.Add(static_cast<int16_t>(target.left)).Add(static_cast<int16_t>(target.top));
    request.Add(static_cast<uint8_t>(image.depth)).Add(static_cast<uint8_t>(image.format));
    request.Add(uint8_t{0}).Add(uint8_t{0});
    request.Add(static_cast<uint32_t>(segment.shmseg));
    request.Add(static_cast<uint32_t>(image.data - segment.shmaddr));
    return SendRawRequest(m_pDisplay, request.Data(), request.Size());
}

void Presenter::PutShared(int x, int y, int nWidth, int nHeight) {
    const bool bEvent = m_options.wait == ShmWait::Completion;
    PutImage(x, y, nWidth, nHeight, bEvent);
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

bool Presenter::IsOwnCompletion(const XEvent& event) const {
    if (event.type != m_nCompletionEvent || !m_pImage->IsShared())
        return false;
    const XShmCompletionEvent& done = reinterpret_cast<const XShmCompletionEvent&>(event);
    return done.drawable == m_window && done.shmseg == m_pImage->Segment().shmseg;
}

bool Presenter::TakeCompletionEvent(const XEvent& event) {
    if (!IsOwnCompletion(event))
        return false;
    if (m_nPending > 0)
        --m_nPending;
    return true;
}

// The completion of this presenter's put, when it is in the queue (without waiting).
bool Presenter::TakeCompletion() {
    const auto isOwn = [](Display*, XEvent* pEvent, XPointer pPresenter) -> Bool {
        return reinterpret_cast<const Presenter*>(pPresenter)->IsOwnCompletion(*pEvent) ? True
                                                                                        : False;
    };
    XEvent event;
    return XCheckIfEvent(m_pDisplay, &event, isOwn, reinterpret_cast<XPointer>(this)) != False;
}

} // namespace x11
