// The headless screen: its depth and size, the picture the screen's contexts draw on,
// and on an 8-bit screen its system palette.
#pragma once

#include "gdi/Bitmap.h"
#include "gdi/SystemPalette.h"

#include <memory>

namespace gdi {

class Screen {
public:
    Screen(int nBits, int nWidth, int nHeight);

    int Bits() const { return m_nBits; }
    int Width() const { return m_pFrame->Width(); }
    int Height() const { return m_pFrame->Height(); }
    bool HasPalette() const { return m_nBits == 8; }
    Bitmap& Frame() { return *m_pFrame; }
    // A new picture of the size (the display's grew or shrank), black; the palette stays.
    void Resize(int nWidth, int nHeight);
    SystemPalette& Palette() { return m_palette; }

private:
    int m_nBits;
    std::unique_ptr<Bitmap> m_pFrame;
    SystemPalette m_palette;
};

// The screen, opened on first use by the opener when one was set (a display server's
// backend opens it with the display's depth and size), else from the environment.
Screen& TheScreen();
typedef void (*ScreenOpener)();
void SetScreenOpener(ScreenOpener pfnOpener);

} // namespace gdi
