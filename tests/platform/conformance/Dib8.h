// A packed 8-bit device-independent bitmap built in memory for SetDIBits: the header,
// a colour table and the pixel data exactly as given (rows bottom-up, uncompressed or
// an RLE8 stream), biSizeImage the data's size unless set otherwise.
#pragma once

#include "Bitmap.h"
#include "DC.h"

#include <vector>

namespace conformance {

class Dib8 {
public:
    Dib8(int nWidth, int nHeight, const std::vector<COLORREF>& colours, DWORD nCompression,
         std::vector<BYTE> bits);

    Dib8& SetSizeImage(DWORD nSizeImage);
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&m_info); }
    const BYTE* Bits() const { return m_bits.data(); }
    // SetDIBits of every row into target through dc's palette; the rows it converted.
    int ConvertInto(CBitmap& target, CDC& dc) const;

private:
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } m_info;
    std::vector<BYTE> m_bits;
};

} // namespace conformance
