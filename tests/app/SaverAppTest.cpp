// Start-up of the application object: what each run mode creates, which window
// becomes the main one, and that every mode ends with exit code 0.
#include "Display.h"
#include "FullScreenSaverWnd.h"
#include "GeometryPrinters.h"
#include "GreyWindow.h"
#include "MessagePump.h"
#include "SaverApp.h"
#include "SaverWnd.h"
#include "ScriptedDialogs.h"
#include "StoredSpeed.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::Click;
using testsupport::ForgetSpeed;
using testsupport::LoopLimit;
using testsupport::ScriptedDialogs;
using testsupport::StoredSpeed;

BOOL CALLBACK CountWindow(HWND, LPARAM lParam) {
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

// Top-level windows of this thread (dialogs and display windows alike).
int ThreadWindowCount() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// A top-level window standing in for the control panel's preview area.
HWND CreateParentWindow(int nWidth, int nHeight) {
    return testsupport::CreateGreyWindow("preview parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                         RECT{30, 30, 30 + nWidth, 30 + nHeight});
}

std::string Decimal(HWND hWnd) {
    return std::to_string(reinterpret_cast<ULONG_PTR>(hWnd));
}

// An application object of our own with a command line held as strings.
class SaverAppTest : public testing::Test {
protected:
    void SetUp() override { ForgetSpeed(); }
    void TearDown() override { ForgetSpeed(); }

    void SetCommandLine(std::vector<std::string> args) {
        m_args = std::move(args);
        m_args.insert(m_args.begin(), "saverapp.exe");
        m_argv.clear();
        for (std::string& arg : m_args)
            m_argv.push_back(&arg[0]);
        m_argv.push_back(nullptr);
    }
    int Argc() const { return static_cast<int>(m_args.size()); }
    // The framework's own start: start-up hook, then the message loop.
    int RunApplicationWith(std::vector<std::string> args) {
        SetCommandLine(std::move(args));
        LoopLimit limit;
        return RunApplication(GetModuleHandleA(nullptr), Argc(), m_argv.data());
    }
    // The start-up hook alone, leaving the loop to the test.
    BOOL InitInstanceWith(std::vector<std::string> args) {
        SetCommandLine(std::move(args));
        m_app.InitApplication(GetModuleHandleA(nullptr), Argc(), m_argv.data());
        return m_app.InitInstance();
    }
    int RunLoop() {
        LoopLimit limit;
        return m_app.Run();
    }

    std::vector<std::string> m_args;
    std::vector<char*> m_argv;
    CSaverApp m_app;
};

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

// Command lines that run the settings dialog; the run ends when the dialog closes.
struct ConfigurationCase {
    const char* pszName;
    std::vector<std::string> args;
};

class SaverAppConfigurationTest : public SaverAppTest,
                                  public testing::WithParamInterface<ConfigurationCase> {};

TEST_P(SaverAppConfigurationTest, SettingsDialogOpensAndOkStoresUnderTheMakersKey) {
    int nWindowsBefore = ThreadWindowCount();
    int nShown = -1;
    ScriptedDialogs script([&](CDialog* pDlg) {
        HWND hSlider = GetDlgItem(pDlg->m_hWnd, IDC_SLIDER_SPEED);
        nShown = static_cast<int>(SendMessageA(hSlider, TBM_GETPOS, 0, 0));
        SendMessageA(hSlider, WM_KEYDOWN, VK_NEXT, 1);
        Click(pDlg->m_hWnd, IDOK);
    });
    EXPECT_EQ(RunApplicationWith(GetParam().args), 0) << GetParam().pszName;
    EXPECT_EQ(script.Opened(), std::vector<UINT>{IDD_SETTINGS}) << GetParam().pszName;
    EXPECT_EQ(nShown, kDefaultSpeed) << "no stored speed shows the default";
    std::optional<DWORD> stored = StoredSpeed();
    ASSERT_TRUE(stored.has_value()) << "nothing under Software\\Corvane\\<title>\\Settings";
    EXPECT_EQ(*stored, 25u);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_EQ(ThreadWindowCount(), nWindowsBefore) << "a window outlived the run";
}

INSTANTIATE_TEST_SUITE_P(Modes, SaverAppConfigurationTest,
                         testing::Values(ConfigurationCase{"NoArgument", {}},
                                         ConfigurationCase{"SlashCWithNumber", {"/c:4711"}},
                                         ConfigurationCase{"DashUpperC", {"-C"}}),
                         [](const testing::TestParamInfo<ConfigurationCase>& c) {
                             return std::string(c.param.pszName);
                         });

TEST_F(SaverAppTest, ConfigurationCancelStoresNothingEvenAfterTheSliderMoved) {
    ScriptedDialogs script([](CDialog* pDlg) {
        SendMessageA(GetDlgItem(pDlg->m_hWnd, IDC_SLIDER_SPEED), WM_KEYDOWN, VK_RIGHT, 1);
        Click(pDlg->m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(RunApplicationWith({"/c"}), 0);
    EXPECT_EQ(script.Opened(), std::vector<UINT>{IDD_SETTINGS});
    EXPECT_FALSE(StoredSpeed().has_value()) << "stored " << StoredSpeed().value_or(0);
}

// The settings dialog's owner is the window active at start-up, or none.
TEST_F(SaverAppTest, ConfigurationDialogIsOwnedByTheActiveWindow) {
    HWND hActive = CreateParentWindow(200, 120);
    ASSERT_NE(hActive, nullptr);
    SetActiveWindow(hActive);
    ASSERT_EQ(GetActiveWindow(), hActive) << "cannot make a window active here";
    HWND hOwner = nullptr;
    ScriptedDialogs script([&](CDialog* pDlg) {
        hOwner = GetWindow(pDlg->m_hWnd, GW_OWNER);
        Click(pDlg->m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(RunApplicationWith({"/c"}), 0);
    EXPECT_EQ(hOwner, hActive);
    DestroyWindow(hActive);
}

TEST_F(SaverAppTest, ConfigurationDialogHasNoOwnerWithoutAnActiveWindow) {
    ASSERT_EQ(GetActiveWindow(), nullptr) << "an earlier test left an active window";
    HWND hOwner = reinterpret_cast<HWND>(1);
    ScriptedDialogs script([&](CDialog* pDlg) {
        hOwner = GetWindow(pDlg->m_hWnd, GW_OWNER);
        Click(pDlg->m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(RunApplicationWith({}), 0);
    EXPECT_EQ(hOwner, nullptr);
}

} // namespace
