// A bitmap compatible with the screen, or a monochrome one, black at first, selected
// into a memory context: drawn on as the screen would be, its pixels read and written
// as raw device values (a palette index at 8 bits per pixel, 0x00RRGGBB at 32, 0 or 1
// in a monochrome one). Only the graphics wrappers and calls that every graphics layer
// of ours provides.
#pragma once

#include "Bitmap.h"
#include "DC.h"

#include <vector>

namespace testsupport {

enum class PixelFormat { Screen, Mono };

class Canvas {
public:
    Canvas(int nWidth, int nHeight, PixelFormat format = PixelFormat::Screen);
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
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_hOld = nullptr;
    int m_nWidth;
    int m_nHeight;
};

} // namespace testsupport
