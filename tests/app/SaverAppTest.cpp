// Start-up of the application object: what each run mode creates, which window
// becomes the main one, and that every mode ends with exit code 0. The settings mode
// shows a dialog under Windows (SaverAppDialogTest.cpp) and natively says where the
// settings live (SaverAppNoDialogTest.cpp).
#include "Display.h"
#include "FullScreenSaverWnd.h"
#include "GeometryPrinters.h"
#include "SaverAppFixture.h"
#include "SaverWnd.h"
#include "ThreadWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using apptest::CreateParentWindow;
using apptest::Decimal;
using apptest::SaverAppTest;
using testsupport::ThreadWindowCount;

TEST_F(SaverAppTest, PreviewCoversTheParentsClientAreaAndBecomesTheMainWindow) {
    HWND hParent = CreateParentWindow(260, 190);
    ASSERT_NE(hParent, nullptr);
    RECT rcParentClient;
    GetClientRect(hParent, &rcParentClient);

    EXPECT_TRUE(InitInstanceWith({"/P", Decimal(hParent)}));
    ASSERT_NE(m_app.m_pMainWnd, nullptr) << "no main window after /P " << Decimal(hParent);
    HWND hPreview = m_app.m_pMainWnd->m_hWnd;
    ASSERT_TRUE(IsWindow(hPreview));
    EXPECT_NE(dynamic_cast<CSaverWnd*>(m_app.m_pMainWnd), nullptr) << "a saver window";
    EXPECT_EQ(dynamic_cast<CFullScreenSaverWnd*>(m_app.m_pMainWnd), nullptr)
        << "not the full-screen one";
    EXPECT_EQ(GetParent(hPreview), hParent);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hPreview, GWL_STYLE)) & (WS_CHILD | WS_VISIBLE),
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(GetWindowLongA(hPreview, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(GetDlgCtrlID(hPreview), 0) << "child id";
    RECT rcPreview;
    GetWindowRect(hPreview, &rcPreview);
    MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rcPreview), 2);
    EXPECT_EQ(rcPreview, rcParentClient) << "the preview against the parent's client area";

    // The control panel ends the preview by destroying its window.
    PostMessageA(hParent, WM_CLOSE, 0, 0);
    EXPECT_EQ(RunLoop(), 0) << "exit code of the preview";
    EXPECT_FALSE(IsWindow(hParent));
    EXPECT_FALSE(IsWindow(hPreview));
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
}

TEST_F(SaverAppTest, FullScreenIsATopmostPopupOfTheScreensSize) {
    EXPECT_TRUE(InitInstanceWith({"/s"}));
    ASSERT_NE(m_app.m_pMainWnd, nullptr) << "no main window after /s";
    HWND hWnd = m_app.m_pMainWnd->m_hWnd;
    ASSERT_TRUE(IsWindow(hWnd));
    EXPECT_NE(dynamic_cast<CFullScreenSaverWnd*>(m_app.m_pMainWnd), nullptr);
    EXPECT_EQ(GetParent(hWnd), nullptr);
    DWORD style = static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE));
    EXPECT_EQ(style & (WS_POPUP | WS_VISIBLE | WS_CHILD),
              static_cast<DWORD>(WS_POPUP | WS_VISIBLE));
    EXPECT_NE(GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "topmost";
    RECT rc;
    GetWindowRect(hWnd, &rc);
    SIZE screen = testsupport::ScreenSize();
    EXPECT_EQ(rc, (RECT{0, 0, screen.cx, screen.cy})) << "the window against the screen";

    PostMessageA(hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(RunLoop(), 0) << "exit code of the full-screen display";
    EXPECT_FALSE(IsWindow(hWnd));
}

// Command lines that must end the program at once, without any window.
struct EndAtOnceCase {
    const char* pszName;
    std::vector<std::string> args;
};

class SaverAppEndAtOnceTest : public SaverAppTest,
                              public testing::WithParamInterface<EndAtOnceCase> {};

TEST_P(SaverAppEndAtOnceTest, NoWindowAndExitCodeZero) {
    std::vector<std::string> args = GetParam().args;
    HWND hGone = nullptr;
    if (!args.empty() && args.back() == "<destroyed window>") {
        hGone = CreateParentWindow(100, 100);
        ASSERT_NE(hGone, nullptr);
        DestroyWindow(hGone);
        args.back() = Decimal(hGone);
    }
    if (!args.empty() && args.back() == "<desktop window>")
        args.back() = Decimal(GetDesktopWindow());
    int nWindowsBefore = ThreadWindowCount();
    DWORD start = GetTickCount();
    EXPECT_EQ(RunApplicationWith(args), 0) << GetParam().pszName;
    EXPECT_LT(GetTickCount() - start, 2000u) << GetParam().pszName << " did not end at once";
    EXPECT_EQ(m_app.m_pMainWnd, nullptr) << GetParam().pszName;
    EXPECT_EQ(ThreadWindowCount(), nWindowsBefore) << GetParam().pszName << " made a window";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SaverAppEndAtOnceTest,
    testing::Values(EndAtOnceCase{"NoMode", {"x"}}, EndAtOnceCase{"DoubleDash", {"--s"}},
                    EndAtOnceCase{"Empty", {""}}, EndAtOnceCase{"PreviewWithoutHandle", {"/p"}},
                    EndAtOnceCase{"PreviewOfZero", {"/p", "0"}},
                    EndAtOnceCase{"PreviewOfNoNumber", {"/p", "abc"}},
                    EndAtOnceCase{"PreviewOfDestroyedWindow", {"/p", "<destroyed window>"}},
                    EndAtOnceCase{"PreviewOfTheDesktopWindow", {"/p", "<desktop window>"}}),
    [](const testing::TestParamInfo<EndAtOnceCase>& c) { return std::string(c.param.pszName); });

} // namespace
