// Shared pieces of the saver tests: the application object and the stored Speed,
// message pumping, the frame sheets read straight from the resources, and screen
// and palette read-back that do not go through the code under test.
#pragma once

#include "SaverWnd.h"
#include "WinApp.h"

#include "GeometryPrinters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace savertest {

const char kAppTitle[] = "Quibel Configuration Screen Saver";
const char kRegistryKey[] = "Corvane";
const char kSettingsPath[] = "Software\\Corvane\\Quibel Configuration Screen Saver\\Settings";

// The application object as the screen saver sets it up: its title and maker key.
class TestApp : public CWinApp {
public:
    TestApp() : CWinApp(kAppTitle) { SetRegistryKey(kRegistryKey); }
};

// Keeps the stored "Speed" as it was found and puts it back on destruction.
class SpeedSetting {
public:
    SpeedSetting();
    ~SpeedSetting();
    void Store(DWORD nSpeed);
    void Remove();

private:
    bool m_bHadValue = false;
    DWORD m_nType = 0;
    std::vector<BYTE> m_data;
};

// Dispatches every message for nMilliseconds; WM_QUIT is dropped. Returns how many
// of them were ticks of timer 999 for hTicksOf.
int PumpMessagesFor(DWORD nMilliseconds, HWND hTicksOf = nullptr);

// A top-level window of the given client size for a preview saver to cover, as a
// preview host's.
class HostWindow {
public:
    HostWindow(int cx, int cy);
    ~HostWindow();
    HWND Handle() const { return m_hWnd; }

private:
    HWND m_hWnd = nullptr;
};
// Dispatches what is waiting (a bounded number of messages, paints included).
void DrainMessages();
// Removes every WM_CLOSE waiting for hWnd and returns how many there were.
int TakeCloseMessages(HWND hWnd);
// Removes a waiting WM_QUIT; returns whether there was one, and its exit code.
bool TakeQuitMessage(WPARAM* pExitCode);

bool IsPaletteDisplay();
// The screen size in pixels.
SIZE ScreenSize();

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

// Pixels as 0x00RRGGBB, row by row, copied from a device context into a 32-bit
// DIB section.
class PixelGrab {
public:
    PixelGrab(HDC hdc, int x, int y, int nWidth, int nHeight);
    DWORD At(int x, int y) const; // in the source context's coordinates
    int Left() const { return m_x; }
    int Top() const { return m_y; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

private:
    int m_x, m_y, m_nWidth, m_nHeight;
    std::vector<DWORD> m_pixels;
};

// The screen's pixels in a rectangle.
PixelGrab GrabScreen(int x, int y, int nWidth, int nHeight);

inline DWORD RgbOf(const RGBQUAD& q) {
    return (DWORD(q.rgbRed) << 16) | (DWORD(q.rgbGreen) << 8) | DWORD(q.rgbBlue);
}
inline DWORD RgbOf(const PALETTEENTRY& e) {
    return (DWORD(e.peRed) << 16) | (DWORD(e.peGreen) << 8) | DWORD(e.peBlue);
}
const DWORD kBlack = 0x000000;
const DWORD kWhite = 0xFFFFFF;

// The 256 system palette entries, read into a zeroed table.
std::vector<PALETTEENTRY> SystemPalette();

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
    static DWORD ColourAt(int nIndex);

private:
    HWND m_hWnd = nullptr;
    HPALETTE m_hPalette = nullptr;
};

} // namespace savertest
