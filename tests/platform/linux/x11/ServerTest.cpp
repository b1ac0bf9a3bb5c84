// X servers the tests start and kill themselves, on the spare display of each depth:
// a server that goes away mid-run ends the client through the lost-server path with
// its message, whatever the client was doing, and never hangs it; a server that
// refuses the shared segment (a client over TCP) leaves the presenter on plain images.

// GoogleTest before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "PrivateServer.h"
#include "SharedSegments.h"
#include "Surfaces.h"
#include "TestWindow.h"
#include "XTestDisplay.h"
#include "x11/Connection.h"
#include "x11/LostServer.h"
#include "x11/Presenter.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace xtest;

namespace {

const int kWidth = 160;
const int kHeight = 120;

int ReportForTheTest(const std::string& message) {
    std::fprintf(stderr, "the test's action: %s\n", message.c_str());
    return 3;
}

enum class Activity { PutShared, PutSharedAwaitingCompletion, PutPlain, AwaitEvent };

struct LostCase {
    const char* name;
    Activity activity;
    x11::LostServerAction action;
    int nStatus;
    const char* prefix;
};

const LostCase kLostCases[] = {
    {"putting through shared memory", Activity::PutShared, &ReportForTheTest, 3,
     "the test's action: "},
    {"awaiting shared memory completion", Activity::PutSharedAwaitingCompletion, &ReportForTheTest,
     3, "the test's action: "},
    {"putting plain images", Activity::PutPlain, &ReportForTheTest, 3, "the test's action: "},
    {"waiting for an event", Activity::AwaitEvent, &ReportForTheTest, 3, "the test's action: "},
    {"waiting for an event, the default action", Activity::AwaitEvent, nullptr, 1, "quibel: "},
};

// In the child: exits with 90 and a message when it cannot start its run.
[[noreturn]] void Unable(const std::string& what) {
    std::fprintf(stderr, "child: %s\n", what.c_str());
    std::fflush(stderr);
    _exit(90);
}

// In the child: keeps the connection busy until the server goes.
void RunUntilTheServerGoes(const std::string& display, const LostCase& c) {
    x11::OnLostServer(c.action);
    std::string error;
    std::unique_ptr<x11::Connection> pConnection = x11::Connection::Open(display.c_str(), error);
    if (pConnection == nullptr)
        Unable(error);
    Display* pDisplay = pConnection->Handle();
    const x11::VisualCheck check =
        x11::ClassifyDefaultVisual(pDisplay, pConnection->ScreenNumber());
    if (!check.bSupported)
        Unable(check.error);
    TestWindow window(
        pDisplay, WindowSpec{check.format.pVisual, check.format.nDepth, kWidth, kHeight, 0, true});
    x11::PresenterOptions options;
    options.bAllowShared = c.activity != Activity::PutPlain;
    options.wait = c.activity == Activity::PutSharedAwaitingCompletion ? x11::ShmWait::Completion
                                                                       : x11::ShmWait::Sync;
    x11::Presenter presenter(pDisplay, window.Id(), check.format, kWidth, kHeight, options);
    if (presenter.UsesSharedMemory() != options.bAllowShared)
        Unable("the presenter's transport is not the one asked for");
    auto pSurface = PatternSurface(kWidth, kHeight, check.format.bPalette ? 8 : 32, 0);
    Ready();
    for (;;) {
        if (c.activity == Activity::AwaitEvent) {
            XEvent event;
            XNextEvent(pDisplay, &event);
            continue;
        }
        presenter.Put(*pSurface, RECT{0, 0, kWidth, kHeight});
        XSync(pDisplay, False);
    }
}

TEST(LostServer, EndsTheClientWithTheActionsStatusAndTheMessage) {
    for (const LostCase& c : kLostCases) {
        PrivateServer server(SpareDisplay(), ExpectedDepth(), false);
        ASSERT_TRUE(server.Started()) << "Xvfb did not start on " << SpareDisplay();
        const ChildEnd end = RunInChild([&] { RunUntilTheServerGoes(server.ClientName(), c); },
                                        [&] { server.Kill(); }, 10);
        ASSERT_FALSE(end.bTimedOut) << c.name << ": " << Describe(end);
        EXPECT_TRUE(end.bExited && end.nStatus == c.nStatus) << c.name << ": " << Describe(end);
        const std::string message = std::string(c.prefix) +
                                    "lost the connection to the X server \"" + server.ClientName() +
                                    "\" (";
        EXPECT_EQ(end.stderrText.rfind(message, 0), 0u)
            << c.name << ": expected a line beginning \"" << message << "\", " << Describe(end);
        EXPECT_EQ(end.stderrText.find('\n'), end.stderrText.size() - 1)
            << c.name << ": one line, " << Describe(end);
    }
}

// Over TCP the server cannot tell the client's user: a segment only its owner may
// read is refused (BadAccess), and the presenter puts plain images instead.
TEST(SharedMemoryRefused, ThePresenterFallsBackToPlainImages) {
    PrivateServer server(SpareDisplay(), ExpectedDepth(), true);
    ASSERT_TRUE(server.Started()) << "Xvfb did not start on " << server.ClientName();
    std::string error;
    std::unique_ptr<x11::Connection> pConnection =
        x11::Connection::Open(server.ClientName().c_str(), error);
    ASSERT_NE(pConnection, nullptr) << error;
    Display* pDisplay = pConnection->Handle();
    const x11::VisualFormat format = DefaultFormat(pDisplay);
    TestWindow window(pDisplay,
                      WindowSpec{format.pVisual, format.nDepth, kWidth, kHeight, 0, true});
    x11::Presenter presenter(pDisplay, window.Id(), format, kWidth, kHeight);
    EXPECT_FALSE(presenter.UsesSharedMemory());
    EXPECT_EQ(presenter.NotSharedReason(),
              "the X server could not attach the segment (X error 10)");
    EXPECT_TRUE(OurSegments().empty()) << "the refused segment was left behind";
    auto pSurface = PatternSurface(kWidth, kHeight, format.bPalette ? 8 : 32, 6);
    const RECT rect{10, 20, 150, 100};
    presenter.Put(*pSurface, rect);
    std::vector<unsigned long> expected(static_cast<size_t>(kWidth * kHeight), 0);
    EXPECT_EQ(PixelDifferences(WindowPixels(pDisplay, window.Id(), kWidth, kHeight),
                               AfterPut(expected, kWidth, *pSurface, rect, 0), kWidth),
              "");
}

} // namespace
