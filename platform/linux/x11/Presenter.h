// Puts a window's picture on the screen: rectangles of a surface as big as the window
// (or any size: what lies outside either is left out), through an image in the
// visual's format. On a palette visual the surface is 8 bits and its indices are the
// pixel values (the colormap's cells, PaletteColormap); on a true colour one it is 32
// bits of 0x00RRGGBB. The image is in memory shared with the server when the MIT-SHM
// extension is there and attaching works, unless QUIBEL_X11_NO_SHM=1; else the
// pixels go in the requests (XPutImage).
//
// When the image's layout is a surface's own, the surface can be the image itself
// (MakeSurface): what is drawn there is the window's picture, and a put of it copies
// nothing and waits for nothing: when shared, its request is written to the socket in
// one system call (RawRequest.h). The server then shows the picture as it is when it
// reads it, which the put that follows every drawing brings up to date.
//
// A shared bitmap (MakeSharedBitmap) is put the same way from its own memory, and the
// image is then not written: what the window shows is on the server, read back on
// request (ReadBack). Its puts are not awaited either: what is drawn on the bitmap
// before the server has read a put can show in that put's rectangle, as a picture that
// the put following the drawing brings anyway; the last put leaves the bitmap shown.
#pragma once

#include "x11/FrameImage.h"
#include "x11/PixelCopy.h"
#include "x11/VisualFormat.h"
#include "gdi/Bitmap.h"

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

namespace x11 {

// How a put through shared memory makes sure that the server has read the image before
// it is written again. Sync: a round trip (XSync) after each put. Completion: each put
// asks for the server's completion event and returns at once; a later put that writes
// where the server may still be reading first takes the events that have come, and
// when some have not (or the program's event loop took them) makes a round trip. A
// put every half millisecond costs a quarter as much that way (tools/bench/x11/run).
// An event loop that takes those events first (type XShmGetEventBase + ShmCompletion)
// hands them to TakeCompletionEvent; one it drops costs the next put over the same
// place a round trip.
enum class ShmWait { Completion, Sync };

struct PresenterOptions {
    bool bAllowShared = true;
    ShmWait wait = ShmWait::Completion;
};

class Presenter {
public:
    // For a window of the visual's format, nWidth x nHeight (each at least 1); it goes
    // before its window does.
    Presenter(Display* pDisplay, Window window, const VisualFormat& format, int nWidth, int nHeight,
              PresenterOptions options = PresenterOptions());
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // The rectangle of the surface, within it and the window, to the same place in the
    // window. Throws std::invalid_argument for a surface of the wrong depth for the visual.
    void Put(const gdi::Bitmap& surface, RECT rect);
    // A surface of the window's size that is the image itself; null when the image's
    // layout is not a surface's. It keeps its memory when the presenter goes or makes
    // a new image, and is then a surface like another.
    std::unique_ptr<gdi::Bitmap> MakeSurface() const;
    // A bitmap of nWidth x nHeight (each at least 1) of the surface's format in memory
    // shared with the server, pages of its own (gdi::Bitmap::OverOwnPages); null unless
    // the image is shared and its layout is a surface's. It keeps its memory when the
    // presenter goes, and is then a bitmap like another.
    std::unique_ptr<gdi::Bitmap> MakeSharedBitmap(int nWidth, int nHeight);
    // The rectangle of the window (cut to it and to the bitmap) from the same rectangle
    // moved by (dx, dy) in a bitmap of MakeSharedBitmap, put from the bitmap's memory;
    // false, with nothing sent, for any other bitmap. In a large rectangle, rows of the
    // bitmap that were never written (zero: FrameImage::NextWritten) are filled with
    // pixel 0 instead, so that the server reads, and brings into memory, none of them.
    bool PutBitmap(const gdi::Bitmap& bitmap, RECT rect, int dx, int dy);
    // The window's picture read from the server into the surface made of the image;
    // false, and the surface unchanged, for another surface or when the server does not
    // give it (an unmapped window, one partly off the screen).
    bool ReadBack(const gdi::Bitmap& surface);
    // The window's new size; a new image when it changed.
    void Resize(int nWidth, int nHeight);
    // Whether the event is the server's completion of one of this presenter's puts, which
    // it then counts as done; any other event is left alone.
    bool TakeCompletionEvent(const XEvent& event);

    int Width() const { return m_pImage->Width(); }
    int Height() const { return m_pImage->Height(); }
    bool UsesSharedMemory() const { return m_pImage->IsShared(); }
    // Why the image is not shared, when it is not.
    const std::string& NotSharedReason() const { return m_notShared; }

private:
    void MakeImage(int nWidth, int nHeight);
    void ReleaseImage();
    bool IsImage(const gdi::Bitmap& surface) const;
    void PutImage(int x, int y, int nWidth, int nHeight, bool bCompletion);
    void PutShared(int x, int y, int nWidth, int nHeight);
    bool SendSharedPut(const FrameImage& image, int xSrc, int ySrc, const RECT& target);
    void PutRows(const FrameImage& image, int xSrc, int ySrc, const RECT& target);
    void PutWrittenRows(const FrameImage& image, RECT rect, int dx, int dy);
    void FillWithZero(const RECT& target);
    std::shared_ptr<FrameImage> SharedImageOf(const gdi::Bitmap& bitmap) const;
    void ReleaseBitmaps();
    void AwaitServer(const RECT& rect);
    void AwaitServer();
    bool TakeCompletion();
    bool IsOwnCompletion(const XEvent& event) const;

    Display* m_pDisplay;
    Window m_window;
    VisualFormat m_format;
    PresenterOptions m_options;
    GC m_gc;
    // Of foreground 0, made for the first fill.
    GC m_zeroGc = nullptr;
    int m_nCompletionEvent;
    unsigned char m_nShmOpcode;
    // The shared puts whose completion has not been seen, and what they cover.
    int m_nPending = 0;
    RECT m_pending{};
    // Shared with the surfaces made of it.
    std::shared_ptr<FrameImage> m_pImage;
    std::unique_ptr<PixelCopy> m_pCopy;
    // The shared bitmaps made, and their images while they live.
    struct SharedBitmap {
        const gdi::Bitmap* pBitmap;
        std::weak_ptr<FrameImage> pImage;
    };
    std::vector<SharedBitmap> m_bitmaps;
    std::string m_notShared;
};

// Whether the environment asks for plain images (QUIBEL_X11_NO_SHM=1).
bool SharedMemoryRefused();

} // namespace x11
