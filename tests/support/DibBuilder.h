// Packed device-independent bitmaps built in memory for tests: a BITMAPINFOHEADER,
// a colour table of 256 entries and 8-bit pixel data, uncompressed or RLE8; and
// bitmap files (a 14-byte file header before the packed DIB).
#pragma once

#include "Colour.h"
#include "StaticColours.h"

#include "Object.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace dib {

// The system's 20 static colours at their palette indices 0-9 and 246-255;
// other indices give black.
inline RGBQUAD StaticColour(int nIndex) {
    if (!testsupport::IsStaticPaletteIndex(nIndex))
        return RGBQUAD{0, 0, 0, 0};
    return testsupport::QuadOf(testsupport::StaticColourAt(nIndex));
}

inline void AppendBytes(std::vector<BYTE>& bytes, const void* pData, size_t nSize) {
    const BYTE* p = static_cast<const BYTE*>(pData);
    bytes.insert(bytes.end(), p, p + nSize);
}

// Prefixes a packed DIB with a bitmap file header. The file's size is a 32-bit field,
// so a larger DIB is refused.
inline std::vector<BYTE> FileFromPacked(const std::vector<BYTE>& packed, DWORD nPixelOffset) {
    BITMAPFILEHEADER file = {};
    if (packed.size() > std::numeric_limits<DWORD>::max() - sizeof file)
        throw std::length_error("a packed DIB too large for a bitmap file");
    file.bfType = 0x4D42; // "BM"
    file.bfSize = static_cast<DWORD>(sizeof file + packed.size());
    file.bfOffBits = static_cast<DWORD>(sizeof file) + nPixelOffset;
    std::vector<BYTE> bytes;
    bytes.reserve(sizeof file + packed.size());
    AppendBytes(bytes, &file, sizeof file);
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    return bytes;
}

// An 8-bit picture: every pixel index 0 and every colour black until set.
class DibBuilder {
public:
    DibBuilder(int nWidth, int nHeight)
        : m_nWidth(nWidth), m_nHeight(nHeight),
          m_indices(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight), 0),
          m_colours(256, RGBQUAD{0, 0, 0, 0}) {}

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    // Picture coordinates: (0, 0) is the top-left pixel as displayed.
    DibBuilder& SetIndex(int x, int y, BYTE nIndex) {
        m_indices[Offset(x, y)] = nIndex;
        return *this;
    }
    BYTE Index(int x, int y) const { return m_indices[Offset(x, y)]; }
    DibBuilder& FillIndices(BYTE nIndex) {
        std::fill(m_indices.begin(), m_indices.end(), nIndex);
        return *this;
    }

    DibBuilder& SetColour(int nIndex, BYTE red, BYTE green, BYTE blue) {
        m_colours[static_cast<size_t>(nIndex)] = RGBQUAD{blue, green, red, 0};
        return *this;
    }
    RGBQUAD Colour(int nIndex) const { return m_colours[static_cast<size_t>(nIndex)]; }
    // Entries 0-9 and 246-255 become the system's static colours.
    DibBuilder& UseStaticColours() {
        for (int i = 0; i < 10; ++i) {
            m_colours[static_cast<size_t>(i)] = StaticColour(i);
            m_colours[static_cast<size_t>(246 + i)] = StaticColour(246 + i);
        }
        return *this;
    }

    DibBuilder& UseRle8() {
        m_nCompression = BI_RLE8;
        return *this;
    }
    // Rows stored top row first, with a negative biHeight.
    DibBuilder& UseTopDown() {
        m_bTopDown = true;
        return *this;
    }
    // biSizeImage as given instead of the size of the pixel data.
    DibBuilder& SetSizeImage(DWORD nSizeImage) {
        m_bSizeImageSet = true;
        m_nSizeImage = nSizeImage;
        return *this;
    }
    // A header of nHeaderSize bytes (biSize); the bytes after the 40 known ones are zero.
    DibBuilder& SetHeaderSize(DWORD nHeaderSize) {
        m_nHeaderSize = nHeaderSize;
        return *this;
    }
    DibBuilder& SetClrUsed(DWORD nClrUsed) {
        m_nClrUsed = nClrUsed;
        return *this;
    }

    // The encoded pixel data, rows in storage order.
    std::vector<BYTE> Pixels() const {
        return m_nCompression == BI_RLE8 ? Rle8Pixels() : RgbPixels();
    }

    std::vector<BYTE> Packed() const {
        std::vector<BYTE> pixels = Pixels();
        BITMAPINFOHEADER header = {};
        header.biSize = m_nHeaderSize;
        header.biWidth = m_nWidth;
        header.biHeight = m_bTopDown ? -m_nHeight : m_nHeight;
        header.biPlanes = 1;
        header.biBitCount = 8;
        header.biCompression = m_nCompression;
        header.biSizeImage = m_bSizeImageSet ? m_nSizeImage : static_cast<DWORD>(pixels.size());
        header.biClrUsed = m_nClrUsed;
        std::vector<BYTE> bytes;
        AppendBytes(bytes, &header, sizeof header);
        bytes.resize(m_nHeaderSize, 0);
        AppendBytes(bytes, m_colours.data(), m_colours.size() * sizeof(RGBQUAD));
        bytes.insert(bytes.end(), pixels.begin(), pixels.end());
        return bytes;
    }

    std::vector<BYTE> File() const {
        return FileFromPacked(Packed(), m_nHeaderSize + 256 * sizeof(RGBQUAD));
    }

private:
    size_t Offset(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x);
    }
    // The picture row stored at position nStored.
    int RowAt(int nStored) const { return m_bTopDown ? nStored : m_nHeight - 1 - nStored; }

    std::vector<BYTE> RgbPixels() const {
        size_t nStride = (static_cast<size_t>(m_nWidth) + 3) / 4 * 4;
        std::vector<BYTE> bytes(nStride * static_cast<size_t>(m_nHeight), 0);
        for (int row = 0; row < m_nHeight; ++row)
            std::memcpy(&bytes[static_cast<size_t>(row) * nStride],
                        &m_indices[Offset(0, RowAt(row))], static_cast<size_t>(m_nWidth));
        return bytes;
    }

    // Runs of one index (at most 255 long), an end of line after each row and an
    // end of bitmap after the last.
    std::vector<BYTE> Rle8Pixels() const {
        std::vector<BYTE> bytes;
        for (int row = 0; row < m_nHeight; ++row) {
            int y = RowAt(row);
            int x = 0;
            while (x < m_nWidth) {
                BYTE nIndex = Index(x, y);
                int nRun = 1;
                while (x + nRun < m_nWidth && nRun < 255 && Index(x + nRun, y) == nIndex)
                    ++nRun;
                bytes.push_back(static_cast<BYTE>(nRun));
                bytes.push_back(nIndex);
                x += nRun;
            }
            bytes.push_back(0);
            bytes.push_back(static_cast<BYTE>(row + 1 < m_nHeight ? 0 : 1));
        }
        return bytes;
    }

    int m_nWidth;
    int m_nHeight;
    std::vector<BYTE> m_indices;
    std::vector<RGBQUAD> m_colours;
    DWORD m_nCompression = BI_RGB;
    bool m_bTopDown = false;
    bool m_bSizeImageSet = false;
    DWORD m_nSizeImage = 0;
    DWORD m_nHeaderSize = sizeof(BITMAPINFOHEADER);
    DWORD m_nClrUsed = 0;
};

// An uncompressed picture of another depth, all bits 0: a header, for 1 to 8 bits
// a colour table of 2^bits black entries, and the rows.
inline std::vector<BYTE> PackedOfDepth(int nWidth, int nHeight, WORD nBitCount) {
    DWORD nStride = (static_cast<DWORD>(nWidth) * nBitCount + 31) / 32 * 4;
    DWORD nColours = nBitCount <= 8 ? 1u << nBitCount : 0;
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = nWidth;
    header.biHeight = nHeight;
    header.biPlanes = 1;
    header.biBitCount = nBitCount;
    header.biCompression = BI_RGB;
    header.biSizeImage = nStride * static_cast<DWORD>(nHeight);
    std::vector<BYTE> bytes;
    AppendBytes(bytes, &header, sizeof header);
    bytes.resize(bytes.size() + nColours * sizeof(RGBQUAD) + header.biSizeImage, 0);
    return bytes;
}

} // namespace dib
