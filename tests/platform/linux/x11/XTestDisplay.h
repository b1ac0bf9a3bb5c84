// What the native X tests run on: the display of their depth (DISPLAY, started by the
// fixture of tools/x-display), the depth it was started at (QUIBEL_X_DEPTH) and the
// display on which a test starts and kills an X server of its own
// (QUIBEL_X_SPARE_DISPLAY). A fixture for tests that want a fresh connection each.
#pragma once

// GoogleTest before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include "x11/Connection.h"
#include "x11/VisualFormat.h"

#include <memory>
#include <string>
#include <vector>

namespace xtest {

int ExpectedDepth();
std::string SpareDisplay();

// The default visual's format; the test fails when it is refused.
x11::VisualFormat DefaultFormat(Display* pDisplay);

// The pixels of a window's rectangle, as XGetImage reads them, row by row.
std::vector<unsigned long> WindowPixels(Display* pDisplay, Window window, int nWidth, int nHeight);

class OnTestDisplay : public testing::Test {
protected:
    void SetUp() override;
    Display* D() const { return m_pConnection->Handle(); }
    int Screen() const { return m_pConnection->ScreenNumber(); }
    bool IsPaletteDisplay() const { return ExpectedDepth() == 8; }

    std::unique_ptr<x11::Connection> m_pConnection;
};

} // namespace xtest
