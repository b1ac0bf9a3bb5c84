// The maker's emblem for the About box: an open ring holding a small cube seen from a
// corner, with the name "CORVANE" in spaced capitals below, on the dialog's light grey.
#pragma once

#include "RgbImage.h"

class CLogoPainter {
public:
    static constexpr int kWidth = 110;
    static constexpr int kHeight = 120;

    // samples x samples points per pixel. Pixels that show only the background are exactly
    // (192, 192, 192) with coverage 0; every other pixel has coverage 255.
    static CRgbImage Paint(int samples);
};
