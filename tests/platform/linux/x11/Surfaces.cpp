#include "Surfaces.h"

#include <cstdio>

namespace xtest {

DWORD PatternValue(int x, int y, int nBits, int nSeed) {
    if (nBits == 8)
        return static_cast<DWORD>(1 + (x * 7 + y * 13 + nSeed) % 255);
    const DWORD red = static_cast<DWORD>(1 + (x * 5 + nSeed) % 255);
    const DWORD green = static_cast<DWORD>((y * 11 + nSeed) % 256);
    const DWORD blue = static_cast<DWORD>((x * 3 ^ y * 17) % 256);
    return red << 16 | green << 8 | blue;
}

std::unique_ptr<gdi::Bitmap> PatternSurface(int nWidth, int nHeight, int nBits, int nSeed) {
    auto pSurface = std::make_unique<gdi::Bitmap>(nWidth, nHeight, nBits);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            pSurface->SetPixel(x, y, PatternValue(x, y, nBits, nSeed));
    return pSurface;
}

std::vector<unsigned long> AfterPut(std::vector<unsigned long> before, int nWidth,
                                    const gdi::Bitmap& surface, const RECT& clipped,
                                    unsigned long extra) {
    for (int y = clipped.top; y < clipped.bottom; ++y)
        for (int x = clipped.left; x < clipped.right; ++x)
            before[static_cast<size_t>(y * nWidth + x)] = surface.Pixel(x, y) | extra;
    return before;
}

std::string PixelDifferences(const std::vector<unsigned long>& actual,
                             const std::vector<unsigned long>& expected, int nWidth) {
    if (actual.size() != expected.size())
        return "read " + std::to_string(actual.size()) + " pixels, expected " +
               std::to_string(expected.size());
    std::string text;
    int nDiffering = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] == expected[i])
            continue;
        if (++nDiffering <= 4) {
            char line[96];
            std::snprintf(line, sizeof line, " (%d,%d) is 0x%lx, expected 0x%lx;",
                          static_cast<int>(i) % nWidth, static_cast<int>(i) / nWidth, actual[i],
                          expected[i]);
            text += line;
        }
    }
    return nDiffering == 0 ? "" : std::to_string(nDiffering) + " pixels differ:" + text;
}

} // namespace xtest
