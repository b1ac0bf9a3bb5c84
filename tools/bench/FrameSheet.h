// A frame sheet converted the way the bitmap loader converts it, with the framework's
// graphics classes alone: the 8-bit DIB of a bitmap file, a logical palette made from
// its colour table and realised in a memory context, and the pixels set into a bitmap
// in the screen's format and into a one-bit mask.
#pragma once

#include "Bitmap.h"
#include "DC.h"
#include "Palette.h"

#include <string>
#include <vector>

class CFrameSheet {
public:
    // Reads the file with the standard library; what is wrong with it, or an empty text
    // when it holds an 8-bit DIB with a whole colour table.
    std::string Read(const std::string& strPath);
    // The palette made as the loader makes it for this screen, selected and realised.
    BOOL MakePalette();

    int Width() const { return Header().biWidth; }
    int Height() const { return Header().biHeight; }
    DWORD Compression() const { return Header().biCompression; }
    DWORD PixelBytes() const;

    // SetDIBits of the whole picture: the scan lines it set.
    int ConvertImage(CBitmap& target);
    // The same into a one-bit bitmap, every colour but the transparent one made black.
    int ConvertMask(CBitmap& target);

private:
    BITMAPINFOHEADER Header() const;
    int Convert(CBitmap& target, const std::vector<BYTE>& dib);

    std::vector<BYTE> m_image; // header, 256 colours, pixels
    std::vector<BYTE> m_mask;  // the same with the colours of the mask
    // Declared before the context, so that the context is deleted first.
    CPalette m_palette;
    CDC m_dcMem;
};
