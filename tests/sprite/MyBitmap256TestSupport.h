// Helpers of the CMyBitmap256 tests: the test picture, what a loaded picture should
// look like on a canvas, and (from tests/support) bytes flush against a no-access page
// and temporary files.
#pragma once

#include "Canvas.h"
#include "DibBuilder.h"
#include "DibIndices.h"
#include "Display.h"
#include "GeometryPrinters.h"
#include "GuardedBytes.h"
#include "MessageCatcher.h"
#include "MyBitmap256.h"
#include "TempFile.h"

#include <string>
#include <vector>

namespace bmp256test {

using testsupport::Canvas;
using testsupport::CaughtMessage;
using testsupport::DecodeIndices;
using testsupport::GuardedBytes;
using testsupport::IsPaletteDisplay;
using testsupport::MessageCatcher;
using testsupport::ScreenBitsPerPixel;
using testsupport::TempFile;
using testsupport::TempFolderPath;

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
// TRUE when none of the handles names a graphics object any more, but for one that
// names an object of now: a deleted object's handle may be given to a new one (our
// graphics layer's handles are the objects' addresses), and a live one's cannot.
bool AllDeleted(const Handles& handles, const Handles& now = {});

} // namespace bmp256test
