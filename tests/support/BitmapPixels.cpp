#include "BitmapPixels.h"

namespace testsupport {

namespace {

size_t ByteCount(const BitmapFormat& format) {
    return static_cast<size_t>(format.nRowBytes) * static_cast<size_t>(format.nHeight);
}

// The first byte of pixel x in a row, and for one bit per pixel the bit's mask.
size_t ByteOf(const BitmapFormat& format, int x) {
    return static_cast<size_t>(x) * static_cast<size_t>(format.nBitsPerPixel) / 8;
}

BYTE MonoMask(int x) {
    return static_cast<BYTE>(0x80 >> (x % 8));
}

DWORD PixelAt(const BitmapFormat& format, const BYTE* pRow, int x) {
    if (format.nBitsPerPixel == 1)
        return (pRow[ByteOf(format, x)] & MonoMask(x)) != 0 ? 1u : 0u;
    DWORD value = 0;
    for (int b = 0; b < format.nBitsPerPixel / 8; ++b)
        value |= DWORD(pRow[ByteOf(format, x) + static_cast<size_t>(b)]) << (8 * b);
    return value;
}

void SetPixelAt(const BitmapFormat& format, BYTE* pRow, int x, DWORD value) {
    if (format.nBitsPerPixel == 1) {
        if (value != 0)
            pRow[ByteOf(format, x)] |= MonoMask(x);
        return;
    }
    for (int b = 0; b < format.nBitsPerPixel / 8; ++b)
        pRow[ByteOf(format, x) + static_cast<size_t>(b)] = static_cast<BYTE>(value >> (8 * b));
}

} // namespace

BitmapFormat FormatOf(HBITMAP hBitmap) {
    BITMAP info = {};
    GetObjectA(hBitmap, sizeof info, &info);
    return BitmapFormat{info.bmWidth, info.bmHeight, info.bmBitsPixel,
                        static_cast<int>(info.bmWidthBytes), info.bmPlanes};
}

std::vector<DWORD> ReadPixels(HBITMAP hBitmap) {
    const BitmapFormat format = FormatOf(hBitmap);
    std::vector<BYTE> bytes(ByteCount(format));
    GetBitmapBits(hBitmap, static_cast<LONG>(bytes.size()), bytes.data());
    std::vector<DWORD> pixels;
    for (int y = 0; y < format.nHeight; ++y) {
        const BYTE* pRow = &bytes[static_cast<size_t>(y) * static_cast<size_t>(format.nRowBytes)];
        for (int x = 0; x < format.nWidth; ++x)
            pixels.push_back(PixelAt(format, pRow, x));
    }
    return pixels;
}

void WritePixels(HBITMAP hBitmap, const std::vector<DWORD>& pixels) {
    const BitmapFormat format = FormatOf(hBitmap);
    std::vector<BYTE> bytes(ByteCount(format), 0);
    for (int y = 0; y < format.nHeight; ++y) {
        BYTE* pRow = &bytes[static_cast<size_t>(y) * static_cast<size_t>(format.nRowBytes)];
        for (int x = 0; x < format.nWidth; ++x)
            SetPixelAt(format, pRow, x, pixels[static_cast<size_t>(y * format.nWidth + x)]);
    }
    SetBitmapBits(hBitmap, static_cast<DWORD>(bytes.size()), bytes.data());
}

} // namespace testsupport
