// The image a presenter writes a window's pixels into: in memory the X server reads
// directly (MIT-SHM) when it can, else in this process's memory, sent in the requests
// themselves. Shared memory is an anonymous memory file where the server takes one,
// else a System V segment marked for removal as soon as this process has attached it:
// either way it goes when both sides let go, even if the process dies. Once the
// server has let go (LetServerGo), the image's memory may outlive the connection.
#pragma once

#include "x11/PixelCopy.h"
#include "x11/VisualFormat.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace x11 {

class FrameImage {
public:
    // An image of nWidth x nHeight (at least 1 x 1) in the format of the visual. Shared
    // when bTryShared and the server attaches a memory file or a segment, else plain;
    // pNotShared (optional) says then why not. With bKeepFile a memory file's descriptor
    // stays open while the image lives, for NextWritten; else none does.
    static std::unique_ptr<FrameImage> Make(Display* pDisplay, const VisualFormat& format,
                                            int nWidth, int nHeight, bool bTryShared,
                                            std::string* pNotShared, bool bKeepFile = false);
    ~FrameImage();
    FrameImage(const FrameImage&) = delete;
    FrameImage& operator=(const FrameImage&) = delete;

    XImage* Image() const { return m_pImage; }
    bool IsShared() const { return m_bShared; }
    const XShmSegmentInfo& Segment() const { return m_segment; }
    int Width() const { return m_pImage->width; }
    int Height() const { return m_pImage->height; }
    ImageBits Bits() const;
    // The server detaches the segment now, having read every put before: nothing more
    // goes to the server for this image.
    void LetServerGo();
    // Where the pixels' bytes from nFrom on may have been written: the first such
    // offset (the bytes before it were never written, or were given back, and read as
    // zero), and the end of that stretch. Known for a memory file only: elsewhere every
    // byte counts as written.
    size_t NextWritten(size_t nFrom) const;
    size_t EndOfWritten(size_t nFrom) const;

private:
    FrameImage(Display* pDisplay, XImage* pImage) : m_pDisplay(pDisplay), m_pImage(pImage) {}
    bool AttachShared(bool bKeepFile, std::string& why);
    bool AttachSegment(std::string& why);

    Display* m_pDisplay;
    XImage* m_pImage;
    bool m_bShared = false;
    XShmSegmentInfo m_segment{};
    // The bytes of a memory file mapped at m_segment.shmaddr; 0 for a segment or plain
    // memory.
    size_t m_nMappedBytes = 0;
    // A descriptor of the memory file, to ask where it holds data; -1 for none.
    int m_nFile = -1;
    std::vector<char> m_plain;
};

} // namespace x11
