// The connection, the classification of visuals and the error trap, on the display of
// each depth: 8 (PseudoColor), 24 and 16 (TrueColor).

// GoogleTest before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include "TestWindow.h"
#include "XTestDisplay.h"
#include "x11/Connection.h"
#include "x11/ErrorTrap.h"
#include "x11/VisualFormat.h"

#include <X11/Xutil.h>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

using namespace xtest;

namespace {

class Visuals : public OnTestDisplay {};

struct DefaultVisualCase {
    int nDepth;
    bool bSupported;
    bool bPalette;
    unsigned long redMask, greenMask, blueMask;
    const char* error;
};

const DefaultVisualCase kDefaultVisuals[] = {
    {8, true, true, 0, 0, 0, ""},
    {24, true, false, 0xFF0000, 0xFF00, 0xFF, ""},
    {16, true, false, 0xF800, 0x7E0, 0x1F, ""},
};

TEST_F(Visuals, TheDefaultVisualGivesItsModeOrARefusal) {
    const DefaultVisualCase* pCase = nullptr;
    for (const DefaultVisualCase& c : kDefaultVisuals)
        if (c.nDepth == ExpectedDepth())
            pCase = &c;
    ASSERT_NE(pCase, nullptr) << "no case for depth " << ExpectedDepth();
    const x11::VisualCheck check = x11::ClassifyDefaultVisual(D(), Screen());
    const std::string depth = "depth " + std::to_string(pCase->nDepth);
    ASSERT_EQ(check.bSupported, pCase->bSupported) << depth << ": " << check.error;
    EXPECT_EQ(check.error, pCase->error) << depth;
    if (!check.bSupported)
        return;
    EXPECT_EQ(check.format.pVisual, DefaultVisual(D(), Screen())) << depth;
    EXPECT_EQ(check.format.nDepth, pCase->nDepth) << depth;
    EXPECT_EQ(check.format.bPalette, pCase->bPalette) << depth;
    EXPECT_EQ(check.format.redMask, pCase->redMask) << depth;
    EXPECT_EQ(check.format.greenMask, pCase->greenMask) << depth;
    EXPECT_EQ(check.format.blueMask, pCase->blueMask) << depth;
}

// Of every class and depth of visual the screen offers, only these are taken.
bool IsTaken(int nClass, int nDepth) {
    return (nClass == PseudoColor && nDepth == 8) || nClass == TrueColor;
}

TEST_F(Visuals, AWindowsVisualIsTakenOnlyForPseudoColor8AndTrueColor) {
    XVisualInfo wanted{};
    wanted.screen = Screen();
    int nCount = 0;
    XVisualInfo* pInfos = XGetVisualInfo(D(), VisualScreenMask, &wanted, &nCount);
    ASSERT_NE(pInfos, nullptr);
    // One visual of each class and depth.
    std::map<std::pair<int, int>, XVisualInfo> kinds;
    for (int i = 0; i < nCount; ++i)
        kinds.emplace(std::make_pair(pInfos[i].c_class, pInfos[i].depth), pInfos[i]);
    XFree(pInfos);
    for (const auto& kind : kinds) {
        const XVisualInfo& info = kind.second;
        const std::string shown = std::string(x11::VisualClassName(info.c_class)) + " of depth " +
                                  std::to_string(info.depth);
        TestWindow window(D(), WindowSpec{info.visual, info.depth, 8, 8, 0, true});
        const x11::VisualCheck check = x11::ClassifyWindowVisual(D(), window.Id());
        ASSERT_EQ(check.bSupported, IsTaken(info.c_class, info.depth))
            << shown << ": " << check.error;
        if (!check.bSupported) {
            EXPECT_EQ(check.error.rfind("the X visual is " + shown + "; only ", 0), 0u)
                << shown << " gave \"" << check.error << "\"";
            continue;
        }
        EXPECT_EQ(check.format.pVisual->visualid, info.visualid) << shown;
        EXPECT_EQ(check.format.nDepth, info.depth) << shown;
        EXPECT_EQ(check.format.bPalette, info.c_class == PseudoColor) << shown;
        if (!check.format.bPalette) {
            EXPECT_EQ(check.format.redMask, info.red_mask) << shown;
            EXPECT_EQ(check.format.greenMask, info.green_mask) << shown;
            EXPECT_EQ(check.format.blueMask, info.blue_mask) << shown;
        }
    }
}

TEST_F(Visuals, AWindowThatDoesNotExistIsRefusedWithoutAnXError) {
    const Window gone = XCreateSimpleWindow(D(), DefaultRootWindow(D()), 0, 0, 4, 4, 0, 0, 0);
    XDestroyWindow(D(), gone);
    const x11::VisualCheck check = x11::ClassifyWindowVisual(D(), gone);
    EXPECT_FALSE(check.bSupported);
    EXPECT_NE(check.error.find("does not exist"), std::string::npos) << check.error;
}

TEST(Connection, OpensDisplayOrNamesTheOneThatDoesNotOpen) {
    const std::string display = std::getenv("DISPLAY");
    const std::string spare = SpareDisplay();
    ASSERT_FALSE(spare.empty()) << "QUIBEL_X_SPARE_DISPLAY is not set";
    struct {
        const char* name;
        const char* pszDisplay;
        bool bOpens;
        std::string error;
    } cases[] = {
        {"DISPLAY", nullptr, true, ""},
        {"the display by name", display.c_str(), true, ""},
        {"a display without a server", spare.c_str(), false,
         "cannot open the X display \"" + spare + "\""},
    };
    for (const auto& c : cases) {
        std::string error;
        std::unique_ptr<x11::Connection> pConnection = x11::Connection::Open(c.pszDisplay, error);
        EXPECT_EQ(pConnection != nullptr, c.bOpens) << c.name << ": " << error;
        EXPECT_EQ(error, c.error) << c.name;
        if (pConnection != nullptr) {
            EXPECT_EQ(pConnection->Name(), display) << c.name;
        }
    }
}

TEST(Connection, SaysWhenDisplayIsNotSet) {
    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    std::string error;
    const bool bOpened = x11::Connection::Open(nullptr, error) != nullptr;
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_FALSE(bOpened);
    EXPECT_EQ(error, "cannot open the X display: DISPLAY is not set");
}

// Protocol errors outside a trap reach the handler that was there: this one counts them.
int g_nOutsideErrors = 0;
int CountError(Display*, XErrorEvent*) {
    ++g_nOutsideErrors;
    return 0;
}

class ErrorTrapTest : public OnTestDisplay {};

TEST_F(ErrorTrapTest, CatchesOnlyTheErrorsOfItsOwnRequests) {
    const Window gone = XCreateSimpleWindow(D(), DefaultRootWindow(D()), 0, 0, 4, 4, 0, 0, 0);
    XDestroyWindow(D(), gone);
    XErrorHandler previous = XSetErrorHandler(&CountError);
    g_nOutsideErrors = 0;

    XMapWindow(D(), gone); // before the trap
    {
        x11::ErrorTrap trap(D());
        EXPECT_EQ(g_nOutsideErrors, 1) << "an earlier request's error went to the trap";
        EXPECT_FALSE(trap.Caught()) << "the trap caught an error made before it";
        XMapWindow(D(), gone);
        XUnmapWindow(D(), gone);
        EXPECT_TRUE(trap.Caught()) << "a request for a window that is gone";
        EXPECT_EQ(trap.ErrorCode(), BadWindow) << "the first error's code";
        EXPECT_EQ(g_nOutsideErrors, 1) << "the trap let an error through";
        {
            x11::ErrorTrap inner(D());
            XMapWindow(D(), gone);
            EXPECT_TRUE(inner.Caught()) << "the inner trap";
        }
        EXPECT_EQ(g_nOutsideErrors, 1) << "the inner trap let an error through";
    }
    XMapWindow(D(), gone); // after the trap
    XSync(D(), False);
    EXPECT_EQ(g_nOutsideErrors, 2) << "the handler from before the trap is not back";
    XSetErrorHandler(previous);
}

} // namespace
