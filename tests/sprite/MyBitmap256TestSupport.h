// Helpers of the CMyBitmap256 tests: bytes flush against a no-access page, the test
// picture, and what a loaded picture should look like on a canvas.
#pragma once

#include "Canvas.h"
#include "DibBuilder.h"
#include "DibIndices.h"
#include "Display.h"
#include "GeometryPrinters.h"
#include "MessageCatcher.h"
#include "MyBitmap256.h"
#include "TempFile.h"

#include <windows.h>

#include <string>
#include <vector>

namespace bmp256test {

using testsupport::Canvas;
using testsupport::CaughtMessage;
using testsupport::DecodeIndices;
using testsupport::IsPaletteDisplay;
using testsupport::MessageCatcher;
using testsupport::ScreenBitsPerPixel;
using testsupport::TempFile;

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

// Fills every pixel of the canvas with a colour that changes from pixel to pixel.
void FillPattern(Canvas& canvas);

// An 8-bit picture in the art's convention: the static colours at 0-9 and 246-255,
// its own colours from 10 up, index 255 (white) transparent. The transparent pixels
// form a frame, a block and a diagonal; the others use indices 0, 7, 10-29.
dib::DibBuilder MakeTestPicture(int nWidth, int nHeight);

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
