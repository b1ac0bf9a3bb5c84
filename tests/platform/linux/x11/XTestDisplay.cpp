// GoogleTest before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include "XTestDisplay.h"

#include <X11/Xutil.h>

#include <cstdlib>

namespace xtest {

int ExpectedDepth() {
    const char* pszDepth = std::getenv("QUIBEL_X_DEPTH");
    return pszDepth != nullptr ? std::atoi(pszDepth) : 0;
}

std::string SpareDisplay() {
    const char* pszName = std::getenv("QUIBEL_X_SPARE_DISPLAY");
    return pszName != nullptr ? pszName : "";
}

x11::VisualFormat DefaultFormat(Display* pDisplay) {
    x11::VisualCheck check = x11::ClassifyDefaultVisual(pDisplay, DefaultScreen(pDisplay));
    EXPECT_TRUE(check.bSupported) << check.error;
    return check.format;
}

std::vector<unsigned long> WindowPixels(Display* pDisplay, Window window, int nWidth, int nHeight) {
    std::vector<unsigned long> pixels;
    XImage* pImage = XGetImage(pDisplay, window, 0, 0, static_cast<unsigned int>(nWidth),
                               static_cast<unsigned int>(nHeight), AllPlanes, ZPixmap);
    if (pImage == nullptr) {
        ADD_FAILURE() << "XGetImage of the window failed";
        return pixels;
    }
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            pixels.push_back(XGetPixel(pImage, x, y));
    XDestroyImage(pImage);
    return pixels;
}

void OnTestDisplay::SetUp() {
    std::string error;
    m_pConnection = x11::Connection::Open(nullptr, error);
    ASSERT_NE(m_pConnection, nullptr) << error;
    ASSERT_EQ(DefaultDepth(D(), Screen()), ExpectedDepth())
        << "the display " << m_pConnection->Name() << " is not at the depth QUIBEL_X_DEPTH names";
}

} // namespace xtest
