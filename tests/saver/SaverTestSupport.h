// Shared pieces of the saver tests: the application object, message pumping that
// counts the saver's ticks, the frame sheets read straight from the resources, and
// palette read-back that does not go through the code under test.
#pragma once

#include "SaverWnd.h"
#include "WinApp.h"

#include "Colour.h"
#include "Display.h"
#include "GeometryPrinters.h"
#include "MessagePump.h"
#include "PixelGrab.h"
#include "StoredSpeed.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace savertest {

using testsupport::ColourOf;
using testsupport::DispatchWaiting;
using testsupport::IsPaletteDisplay;
using testsupport::KeptSpeed;
using testsupport::PixelGrab;
using testsupport::ScreenSize;
using testsupport::TakeMessages;
using testsupport::TakeQuitMessage;

// The application object as the screen saver sets it up: its title and maker key.
class TestApp : public CWinApp {
public:
    TestApp() : CWinApp(testsupport::kAppTitle) { SetRegistryKey(testsupport::kMaker); }
};

// Dispatches every message for nMilliseconds; WM_QUIT is dropped. Returns how many
// of them were ticks of the saver's timer for hTicksOf.
int PumpMessagesFor(DWORD nMilliseconds, HWND hTicksOf = nullptr);

// A top-level window of the given client size for a preview saver to cover, as a
// preview host's.
class PreviewParent {
public:
    PreviewParent(int nWidth, int nHeight);
    ~PreviewParent();
    PreviewParent(const PreviewParent&) = delete;
    PreviewParent& operator=(const PreviewParent&) = delete;
    HWND Handle() const { return m_hWnd; }
    RECT ClientRect() const;

private:
    HWND m_hWnd = nullptr;
};

// Destroys a saver window created for a test (the object deletes itself) and
// drops what its destruction posted.
void DestroySaver(HWND hWnd);

// The saver window's one sprite.
CSprite* SpriteOf(CSaverWnd* pWnd);

// A frame sheet read from the program's resources without the code under test:
// the colour table as stored and the colour index of every pixel.
class SheetIndices {
public:
    explicit SheetIndices(UINT nResource);
    bool IsValid() const { return m_nWidth > 0; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    BYTE At(int x, int y) const {
        return m_index[static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) +
                       static_cast<size_t>(x)];
    }
    RGBQUAD Colour(int nIndex) const { return m_colours[nIndex]; }

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<BYTE> m_index;
    RGBQUAD m_colours[256] = {};
};

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// A plain top-level window that realises a palette of its own, unlike the art's,
// in the foreground: the system palette then holds its colours.
class ForeignPaletteWindow {
public:
    ForeignPaletteWindow();
    ~ForeignPaletteWindow();
    HWND Handle() const { return m_hWnd; }
    // Realises its palette; returns the number of entries that changed.
    UINT Realize();
    // A colour of its palette in 10-245.
    static COLORREF ColourAt(int nIndex);

private:
    HWND m_hWnd = nullptr;
    HPALETTE m_hPalette = nullptr;
};

} // namespace savertest
