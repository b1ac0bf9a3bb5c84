// The colormap of a palette visual's window: all 256 cells writable (AllocAll), set as
// the window's colormap, and installed at once for an override-redirect window (no
// window manager installs it then). Cell i holds system palette entry i, so that the
// surfaces' indices are the window's pixel values. Storing a palette stores only the
// cells whose colour changed since the last store.
#pragma once

#include "x11/VisualFormat.h"
#include "gdi/SystemPalette.h"

#include <X11/Xlib.h>

#include <array>

namespace x11 {

using CellColours = std::array<PALETTEENTRY, gdi::kSystemPaletteSize>;

class PaletteColormap {
public:
    // Throws std::invalid_argument for a window of a true colour visual.
    PaletteColormap(Display* pDisplay, Window window, const VisualFormat& format);
    ~PaletteColormap();
    PaletteColormap(const PaletteColormap&) = delete;
    PaletteColormap& operator=(const PaletteColormap&) = delete;

    // The colours of the cells (peFlags aside), in one request: the number of cells
    // stored, 0 when none changed.
    int Store(const CellColours& colours);

    Colormap Id() const { return m_colormap; }
    // How many XStoreColors requests the stores have made.
    int Requests() const { return m_nRequests; }

private:
    Display* m_pDisplay;
    Colormap m_colormap;
    CellColours m_stored{};
    bool m_bStoredAny = false;
    int m_nRequests = 0;
};

// The system palette's entries, cell by cell.
CellColours ColoursOf(const gdi::SystemPalette& palette);

} // namespace x11
