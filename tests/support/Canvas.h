// A bitmap compatible with the screen, black at first, selected into a memory
// context: drawn on as the screen would be, its pixels read and written as raw
// device values (a palette index at 8 bits per pixel, 0x00RRGGBB at 32).
#pragma once

#include "DC.h"

#include <vector>

namespace testsupport {

class Canvas {
public:
    Canvas(int nWidth, int nHeight);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool IsValid() const { return m_hOld != nullptr; }
    CDC& DC() { return m_dc; }
    HDC Hdc() const { return m_dc.m_hDC; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    // The device value of every pixel, row by row from the top.
    std::vector<DWORD> Pixels() const;
    // Sets every pixel's device value, given row by row from the top.
    void SetPixels(const std::vector<DWORD>& pixels);

private:
    int BytesPerPixel() const;

    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    int m_nWidth;
    int m_nHeight;
    int m_nRowBytes = 0;
};

} // namespace testsupport
