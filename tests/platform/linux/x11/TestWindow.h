// A window for the tests: mapped, of one visual, filled with a background pixel value,
// and override-redirect unless asked otherwise (no window manager runs on the test
// displays). Ready for XGetImage once made.
#pragma once

#include <X11/Xlib.h>

namespace xtest {

struct WindowSpec {
    Visual* pVisual;
    int nDepth;
    int nWidth;
    int nHeight;
    unsigned long background;
    bool bOverrideRedirect;
};

class TestWindow {
public:
    TestWindow(Display* pDisplay, const WindowSpec& wanted);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    Window Id() const { return m_window; }
    // Every pixel the background again.
    void Clear();

private:
    Display* m_pDisplay;
    Colormap m_colormap;
    Window m_window;
};

} // namespace xtest
