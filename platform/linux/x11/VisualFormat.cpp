#include "x11/VisualFormat.h"
#include "x11/ErrorTrap.h"

#include <cstdio>
#include <utility>

namespace x11 {

namespace {

VisualCheck Refused(std::string reason) {
    return VisualCheck{false, VisualFormat{}, std::move(reason)};
}

VisualCheck Supported(const VisualFormat& format) {
    return VisualCheck{true, format, std::string()};
}

std::string HexId(XID id) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(id));
    return text;
}

} // namespace

const char* VisualClassName(int nClass) {
    switch (nClass) {
    case StaticGray:
        return "StaticGray";
    case GrayScale:
        return "GrayScale";
    case StaticColor:
        return "StaticColor";
    case PseudoColor:
        return "PseudoColor";
    case TrueColor:
        return "TrueColor";
    case DirectColor:
        return "DirectColor";
    }
    return "an unknown class";
}

VisualCheck ClassifyVisual(Visual* pVisual, int nDepth) {
    // Xlib's Visual keeps its class as c_class when compiled as C++.
    const int nClass = pVisual->c_class;
    if (nClass == PseudoColor && nDepth == 8)
        return Supported(VisualFormat{pVisual, nDepth, true, 0, 0, 0});
    if (nClass == TrueColor && nDepth >= 1 && nDepth <= 32)
        return Supported(VisualFormat{pVisual, nDepth, false, pVisual->red_mask,
                                      pVisual->green_mask, pVisual->blue_mask});
    return Refused(std::string("the X visual is ") + VisualClassName(nClass) + " of depth " +
                   std::to_string(nDepth) +
                   "; only PseudoColor of depth 8 and TrueColor are supported");
}

unsigned long OpaqueBlack(const VisualFormat& format) {
    if (format.bPalette)
        return 0;
    const unsigned long depthBits = format.nDepth >= 32 ? 0xFFFFFFFFul : (1ul << format.nDepth) - 1;
    return depthBits & ~(format.redMask | format.greenMask | format.blueMask);
}

VisualCheck ClassifyDefaultVisual(Display* pDisplay, int nScreen) {
    return ClassifyVisual(DefaultVisual(pDisplay, nScreen), DefaultDepth(pDisplay, nScreen));
}

VisualCheck ClassifyWindowVisual(Display* pDisplay, Window window) {
    XWindowAttributes attributes;
    ErrorTrap trap(pDisplay);
    if (XGetWindowAttributes(pDisplay, window, &attributes) == 0 || trap.Caught())
        return Refused("the X window " + HexId(window) + " does not exist");
    return ClassifyVisual(attributes.visual, attributes.depth);
}

} // namespace x11
