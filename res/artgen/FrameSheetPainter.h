// The frame sheets: 9 columns by 4 rows of square frames of the cube turning. Each frame
// turns it a further 1/36 of a quarter turn, and a quarter turn brings the cube back to
// where it started, so the last frame leads into the first like any other step.
#pragma once

#include "IndexedImage.h"

class CFrameSheetPainter {
public:
    static constexpr int kColumns = 9;
    static constexpr int kRows = 4;
    static constexpr int kFrames = kColumns * kRows;

    // Frames of cellSize pixels, at least `margin` pixels from each side of their cell;
    // samples x samples rays per pixel. Index 255 is the background.
    static CIndexedImage Paint(int cellSize, double margin, int samples);
    static double SpinOf(int frame);
    // The cube for the program's icon: size x size pixels, coverage as transparency.
    static CRgbImage PaintIcon(int size, int samples);
};
