#include "x11/FrameImage.h"
#include "x11/ErrorTrap.h"
#include "x11/MemoryFile.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace x11 {

namespace {

size_t ImageBytes(const XImage* pImage) {
    return static_cast<size_t>(pImage->bytes_per_line) * static_cast<size_t>(pImage->height);
}

void* const kNoAddress = reinterpret_cast<void*>(-1);

} // namespace

std::unique_ptr<FrameImage> FrameImage::Make(Display* pDisplay, const VisualFormat& format,
                                             int nWidth, int nHeight, bool bTryShared,
                                             std::string* pNotShared, bool bKeepFile) {
    const unsigned int width = static_cast<unsigned int>(nWidth);
    const unsigned int height = static_cast<unsigned int>(nHeight);
    std::string why = "shared memory was not asked for";
    if (bTryShared && XShmQueryExtension(pDisplay) == False)
        why = "the X server has no MIT-SHM extension";
    else if (bTryShared) {
        std::unique_ptr<FrameImage> pShared(new FrameImage(pDisplay, nullptr));
        pShared->m_pImage =
            XShmCreateImage(pDisplay, format.pVisual, static_cast<unsigned int>(format.nDepth),
                            ZPixmap, nullptr, &pShared->m_segment, width, height);
        if (pShared->m_pImage == nullptr)
            why = "XShmCreateImage failed";
        else if (pShared->AttachShared(bKeepFile, why))
            return pShared;
    }
    if (pNotShared != nullptr)
        *pNotShared = why;

    XImage* pImage =
        XCreateImage(pDisplay, format.pVisual, static_cast<unsigned int>(format.nDepth), ZPixmap, 0,
                     nullptr, width, height, 32, 0);
    if (pImage == nullptr)
        return nullptr;
    std::unique_ptr<FrameImage> pPlain(new FrameImage(pDisplay, pImage));
    pPlain->m_plain.resize(ImageBytes(pImage));
    pImage->data = pPlain->m_plain.data();
    return pPlain;
}

// Memory for the image that both sides have mapped, or false with the reasons: a
// memory file where the server takes one, else a System V segment. Why there is no
// memory file is said only when one was made and failed.
bool FrameImage::AttachShared(bool bKeepFile, std::string& why) {
    std::string whyNoFile;
    if (!TakesMemoryFile(m_pDisplay, whyNoFile))
        return AttachSegment(why);
    void* pAddress = AttachMemoryFile(m_pDisplay, m_segment, ImageBytes(m_pImage),
                                      bKeepFile ? &m_nFile : nullptr, whyNoFile);
    if (pAddress != nullptr) {
        // Puts name their pixels by their offset from shmaddr.
        m_segment.shmid = -1;
        m_segment.shmaddr = static_cast<char*>(pAddress);
        m_segment.readOnly = False;
        m_nMappedBytes = ImageBytes(m_pImage);
        m_pImage->data = m_segment.shmaddr;
        m_bShared = true;
        return true;
    }
    if (AttachSegment(why))
        return true;
    why = whyNoFile + "; " + why;
    return false;
}

// A segment for the image, attached by both sides, or false with the reason. It is
// marked for removal as soon as this process has attached it, before the server does
// (Linux lets a marked segment be attached): from then on a kill leaves nothing.
bool FrameImage::AttachSegment(std::string& why) {
    m_segment.shmid = shmget(IPC_PRIVATE, ImageBytes(m_pImage), IPC_CREAT | 0600);
    if (m_segment.shmid < 0) {
        why = std::string("shmget: ") + std::strerror(errno);
        return false;
    }
    m_segment.shmaddr = static_cast<char*>(shmat(m_segment.shmid, nullptr, 0));
    shmctl(m_segment.shmid, IPC_RMID, nullptr);
    if (m_segment.shmaddr == kNoAddress) {
        why = std::string("shmat: ") + std::strerror(errno);
        m_segment.shmaddr = nullptr;
        return false;
    }
    m_segment.readOnly = False;
    m_pImage->data = m_segment.shmaddr;
    ErrorTrap trap(m_pDisplay);
    const bool bAttached = XShmAttach(m_pDisplay, &m_segment) != 0 && !trap.Caught();
    if (!bAttached) {
        why = "the X server could not attach the segment (X error " +
              std::to_string(trap.ErrorCode()) + ")";
        return false;
    }
    m_bShared = true;
    return true;
}

void FrameImage::LetServerGo() {
    if (m_bShared && m_pDisplay != nullptr) {
        XShmDetach(m_pDisplay, &m_segment);
        // The server lets go before this process does.
        XSync(m_pDisplay, False);
    }
    m_pDisplay = nullptr;
}

FrameImage::~FrameImage() {
    LetServerGo();
    if (m_pImage != nullptr) {
        // The pixels are not Xlib's to free.
        m_pImage->data = nullptr;
        XDestroyImage(m_pImage);
    }
    if (m_nMappedBytes != 0)
        munmap(m_segment.shmaddr, m_nMappedBytes);
    else if (m_segment.shmaddr != nullptr)
        shmdt(m_segment.shmaddr);
    if (m_nFile >= 0)
        close(m_nFile);
}

// A memory file's holes read as zero: pages never written, or given back (MADV_REMOVE).
// Pages swapped out count as data.
size_t FrameImage::NextWritten(size_t nFrom) const {
    const size_t nBytes = ImageBytes(m_pImage);
    if (m_nFile < 0 || nFrom >= nBytes)
        return std::min(nFrom, nBytes);
    const off_t at = lseek(m_nFile, static_cast<off_t>(nFrom), SEEK_DATA);
    if (at < 0)
        return errno == ENXIO ? nBytes : nFrom;
    return std::min(static_cast<size_t>(at), nBytes);
}

size_t FrameImage::EndOfWritten(size_t nFrom) const {
    const size_t nBytes = ImageBytes(m_pImage);
    if (m_nFile < 0 || nFrom >= nBytes)
        return nBytes;
    const off_t at = lseek(m_nFile, static_cast<off_t>(nFrom), SEEK_HOLE);
    return at < 0 ? nBytes : std::min(std::max(static_cast<size_t>(at), nFrom), nBytes);
}

ImageBits FrameImage::Bits() const {
    return ImageBits{reinterpret_cast<unsigned char*>(m_pImage->data), m_pImage->bytes_per_line,
                     m_pImage->bits_per_pixel, m_pImage->byte_order == MSBFirst};
}

} // namespace x11
