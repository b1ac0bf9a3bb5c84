#include "x11/PaletteColormap.h"

#include <stdexcept>
#include <vector>

namespace x11 {

namespace {

bool SameColour(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

unsigned short Intensity(BYTE value) {
    return static_cast<unsigned short>(value * 257);
}

bool IsOverrideRedirect(Display* pDisplay, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(pDisplay, window, &attributes) != 0 &&
           attributes.override_redirect != False;
}

} // namespace

PaletteColormap::PaletteColormap(Display* pDisplay, Window window, const VisualFormat& format)
    : m_pDisplay(pDisplay) {
    if (!format.bPalette)
        throw std::invalid_argument("a palette colormap is for a palette visual's window");
    m_colormap = XCreateColormap(pDisplay, window, format.pVisual, AllocAll);
    XSetWindowColormap(pDisplay, window, m_colormap);
    if (IsOverrideRedirect(pDisplay, window))
        XInstallColormap(pDisplay, m_colormap);
}

PaletteColormap::~PaletteColormap() {
    XFreeColormap(m_pDisplay, m_colormap);
}

int PaletteColormap::Store(const CellColours& colours) {
    std::vector<XColor> changed;
    for (size_t i = 0; i < colours.size(); ++i) {
        const PALETTEENTRY& entry = colours[i];
        if (m_bStoredAny && SameColour(entry, m_stored[i]))
            continue;
        XColor cell{};
        cell.pixel = i;
        cell.red = Intensity(entry.peRed);
        cell.green = Intensity(entry.peGreen);
        cell.blue = Intensity(entry.peBlue);
        cell.flags = DoRed | DoGreen | DoBlue;
        changed.push_back(cell);
        m_stored[i] = entry;
    }
    m_bStoredAny = true;
    if (!changed.empty()) {
        XStoreColors(m_pDisplay, m_colormap, changed.data(), static_cast<int>(changed.size()));
        ++m_nRequests;
    }
    return static_cast<int>(changed.size());
}

CellColours ColoursOf(const gdi::SystemPalette& palette) {
    CellColours colours;
    for (int i = 0; i < gdi::kSystemPaletteSize; ++i)
        colours[static_cast<size_t>(i)] = palette.Entry(i);
    return colours;
}

} // namespace x11
