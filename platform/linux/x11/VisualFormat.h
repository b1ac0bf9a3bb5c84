// What a visual makes of the pixels the presenter writes: the two kinds of display the
// saver draws for, PseudoColor of depth 8 (a pixel is a colormap cell, the surfaces hold
// system palette indices) and TrueColor of any depth (a pixel holds red, green and blue
// under the visual's masks). Any other visual is refused with a one-line reason.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace x11 {

struct VisualFormat {
    Visual* pVisual;
    int nDepth;
    bool bPalette;
    // True colour only; 0 for a palette visual.
    unsigned long redMask;
    unsigned long greenMask;
    unsigned long blueMask;
};

// A format, or why there is none ("the X visual is StaticGray of depth 8; ...").
struct VisualCheck {
    bool bSupported;
    VisualFormat format;
    std::string error;
};

VisualCheck ClassifyVisual(Visual* pVisual, int nDepth);
VisualCheck ClassifyDefaultVisual(Display* pDisplay, int nScreen);
// The visual and depth a window was made with; refused when the window is gone.
VisualCheck ClassifyWindowVisual(Display* pDisplay, Window window);

// The pixel value of opaque black in the format: cell 0 of a palette (the system
// palette's black), else no colour bits and every other bit of the depth (alpha).
unsigned long OpaqueBlack(const VisualFormat& format);

// The name of a visual class (PseudoColor, ...).
const char* VisualClassName(int nClass);

} // namespace x11
