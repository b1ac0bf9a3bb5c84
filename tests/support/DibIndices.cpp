#include "DibIndices.h"

#include "Rle8Decoder.h"

#include <cstring>
#include <string>

namespace testsupport {

std::vector<BYTE> DecodeIndices(const BYTE* pDIB, size_t nSize) {
    BITMAPINFOHEADER header;
    if (nSize < sizeof header)
        return {};
    std::memcpy(&header, pDIB, sizeof header);
    size_t nPixels = header.biSize + 256 * sizeof(RGBQUAD);
    if (header.biBitCount != 8 || header.biWidth <= 0 || header.biHeight <= 0 || nPixels > nSize)
        return {};
    const size_t nWidth = static_cast<size_t>(header.biWidth);
    const size_t nHeight = static_cast<size_t>(header.biHeight);
    const BYTE* pBits = pDIB + nPixels;
    const size_t nBits = nSize - nPixels;
    std::vector<BYTE> indices;
    if (header.biCompression == BI_RLE8) {
        std::string error;
        std::vector<unsigned char> data(pBits, pBits + nBits);
        if (!CRle8Decoder::Decode(data, header.biWidth, header.biHeight, indices, error))
            return {};
        return indices;
    }
    size_t nStride = (nWidth + 3) / 4 * 4;
    if (header.biCompression != BI_RGB || nStride * nHeight > nBits)
        return {};
    indices.resize(nWidth * nHeight);
    for (size_t y = 0; y < nHeight; ++y)
        std::memcpy(&indices[y * nWidth], pBits + (nHeight - 1 - y) * nStride, nWidth);
    return indices;
}

} // namespace testsupport
