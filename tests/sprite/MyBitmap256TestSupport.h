// Helpers of the CMyBitmap256 tests: caught message boxes, bytes flush against a
// no-access page, temporary files, and memory contexts whose device pixels can be read.
#pragma once

#include "DibBuilder.h"
#include "MyBitmap256.h"
#include "WinApp.h"

#include <windows.h>

#include <string>
#include <vector>

namespace bmp256test {

struct CaughtMessage {
    std::string text;
    std::string caption;
    UINT type;
};

// Catches the application's message boxes while it lives; each is answered OK.
class MessageCatcher {
public:
    MessageCatcher();
    ~MessageCatcher();
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    const std::vector<CaughtMessage>& Messages() const;
    // The texts, one a line, for failure messages.
    std::string Texts() const;

private:
    MessageBoxHook m_pfnOld;
};

// Read-only bytes that end exactly where a no-access page begins, so that reading
// (or writing) past their end faults.
class GuardedBytes {
public:
    explicit GuardedBytes(const std::vector<BYTE>& bytes);
    GuardedBytes(const BYTE* pData, size_t nSize);
    ~GuardedBytes();
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    const BYTE* Data() const { return m_pData; }
    DWORD Size() const { return m_nSize; }
    // TRUE when the page at the end is set up as no-access.
    bool EndIsGuarded() const;

private:
    BYTE* m_pBase = nullptr;
    BYTE* m_pData = nullptr;
    DWORD m_nSize = 0;
};

// A file in the temporary folder, deleted with the object.
class TempFile {
public:
    explicit TempFile(const std::vector<BYTE>& bytes);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};

// A memory context compatible with the screen holding a bitmap of the screen's
// format; its pixels are read as raw device values.
class Canvas {
public:
    Canvas(int nWidth, int nHeight);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    CDC* DC() { return &m_dc; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // Fills every pixel with a colour that changes from pixel to pixel.
    void FillPattern();
    // The device value of every pixel, row by row from the top.
    std::vector<DWORD> Pixels();

private:
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    int m_nWidth;
    int m_nHeight;
};

// BITSPIXEL of a memory context compatible with the screen.
int ScreenDepth();

// An 8-bit picture in the art's convention: the static colours at 0-9 and 246-255,
// its own colours from 10 up, index 255 (white) transparent. The transparent pixels
// form a frame, a block and a diagonal; the others use indices 0, 7, 10-29.
dib::DibBuilder MakeTestPicture(int nWidth, int nHeight);

// The pixel indices of a packed 8-bit DIB (uncompressed or RLE8, bottom-up), top
// row first, decoded here; empty when the data does not decode.
std::vector<BYTE> DecodeIndices(const BYTE* pDIB, size_t nSize);

// Raw device pixels of a nWidth x nHeight area showing the indices as the loaded
// picture should: on a palette screen the device value the object's palette gives
// each index, elsewhere exactly the colour-table entry.
std::vector<DWORD> ExpectedPixels(const CMyBitmap256& bitmap, const BYTE* pColourTable,
                                  const std::vector<BYTE>& indices, int nPictureWidth, RECT rc);

// The handles of a loaded object's graphics objects.
struct Handles {
    HGDIOBJ hPalette;
    HGDIOBJ hBitmap;
    HGDIOBJ hMask;
};
Handles HandlesOf(const CMyBitmap256& bitmap);
// TRUE when none of the handles names a graphics object any more.
bool AllDeleted(const Handles& handles);

} // namespace bmp256test
