#include "Dib8.h"
#include "Colour.h"

namespace conformance {

Dib8::Dib8(int nWidth, int nHeight, const std::vector<COLORREF>& colours, DWORD nCompression,
           std::vector<BYTE> bits)
    : m_info(), m_bits(std::move(bits)) {
    BITMAPINFOHEADER& header = m_info.header;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = nWidth;
    header.biHeight = nHeight;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = nCompression;
    header.biSizeImage = static_cast<DWORD>(m_bits.size());
    header.biClrUsed = static_cast<DWORD>(colours.size());
    for (size_t i = 0; i < colours.size() && i < 256; ++i)
        m_info.colours[i] = testsupport::QuadOf(colours[i]);
}

Dib8& Dib8::SetSizeImage(DWORD nSizeImage) {
    m_info.header.biSizeImage = nSizeImage;
    return *this;
}

int Dib8::ConvertInto(CBitmap& target, CDC& dc) const {
    return target.SetDIBits(&dc, 0, static_cast<UINT>(m_info.header.biHeight), Bits(), Info(),
                            DIB_RGB_COLORS);
}

} // namespace conformance
