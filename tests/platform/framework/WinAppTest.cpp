// The application object: start-up, the message loop and its end, the title and
// the message box.
#include "FrameworkTestIds.h"
#include "FrameworkTestSupport.h"
#include "MessagePump.h"
#include "System.h"
#include "WinApp.h"
#include "Wnd.h"

#include <gtest/gtest.h>
#include "Object.h"

#include <string>

namespace {

using testsupport::LoopLimit;

// A main window made with new that deletes itself; on its first tick it either
// closes itself or posts a quit code.
class CMainWnd : public CWnd {
public:
    static int s_nDeleted;
    int m_nQuitCode = -1;

    BOOL Create() {
        return CreateEx(0, fwtest::PlainClass(), "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr);
    }

protected:
    void OnTimer(UINT_PTR nIDEvent) {
        KillTimer(nIDEvent);
        if (m_nQuitCode >= 0)
            sys::PostQuitMessage(m_nQuitCode);
        else
            PostMessage(WM_CLOSE);
    }
    void PostNcDestroy() override {
        ++s_nDeleted;
        delete this;
    }

    DECLARE_MESSAGE_TABLE()
};

int CMainWnd::s_nDeleted = 0;

BEGIN_MESSAGE_TABLE(CMainWnd, CWnd)
ON_TIMER()
END_MESSAGE_TABLE()

enum class StartUp { Nothing, Refuse, MainWindowCloses, MainWindowQuits, MainWindowNeverMade };

class CTestApp : public CWinApp {
public:
    explicit CTestApp(StartUp startUp, LPCSTR lpszName = nullptr)
        : CWinApp(lpszName), m_startUp(startUp) {}

    int m_nInitInstance = 0;
    int m_nQuitCode = 5;
    CWnd m_neverCreated;

    BOOL InitInstance() override {
        ++m_nInitInstance;
        switch (m_startUp) {
        case StartUp::Nothing:
            return TRUE;
        case StartUp::Refuse:
            return FALSE;
        case StartUp::MainWindowNeverMade:
            m_pMainWnd = &m_neverCreated;
            return TRUE;
        case StartUp::MainWindowCloses:
        case StartUp::MainWindowQuits:
            break;
        }
        CMainWnd* pWnd = new CMainWnd;
        if (m_startUp == StartUp::MainWindowQuits)
            pWnd->m_nQuitCode = m_nQuitCode;
        if (!pWnd->Create())
            return FALSE;
        m_pMainWnd = pWnd;
        pWnd->SetTimer(1, 10);
        return TRUE;
    }

private:
    StartUp m_startUp;
};

class RunApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::DispatchWaiting();
        CMainWnd::s_nDeleted = 0;
    }
    void TearDown() override { testsupport::DispatchWaiting(); }

    int Run(CTestApp& app) {
        LoopLimit guard;
        int code = RunApplication(GetModuleHandleA(nullptr), 2, m_argv);
        EXPECT_FALSE(guard.Fired()) << "the message loop did not end by itself";
        EXPECT_EQ(app.m_nInitInstance, 1) << "the start-up hook runs once";
        return code;
    }

    char m_program[16] = "test.exe";
    char m_switch[4] = "/s";
    char* m_argv[3] = {m_program, m_switch, nullptr};
};

TEST_F(RunApplicationTest, DestroyingTheMainWindowEndsTheLoopWithZero) {
    CTestApp app(StartUp::MainWindowCloses);
    EXPECT_EQ(Run(app), 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr) << "the destroyed main window is forgotten";
    EXPECT_EQ(CMainWnd::s_nDeleted, 1) << "the main window deleted its object";
}

TEST_F(RunApplicationTest, QuitCodeIsTheExitCode) {
    CTestApp app(StartUp::MainWindowQuits);
    app.m_nQuitCode = 5;
    EXPECT_EQ(Run(app), 5);
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(app.m_pMainWnd->DestroyWindow());
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(CMainWnd::s_nDeleted, 1);
}

TEST_F(RunApplicationTest, StartUpWithoutMainWindowEndsAtOnceWithZero) {
    CTestApp app(StartUp::Nothing);
    PostQuitMessage(7); // a quit code that must not be read: the loop never runs
    EXPECT_EQ(Run(app), 0);
}

TEST_F(RunApplicationTest, RefusedStartUpEndsWithZero) {
    CTestApp app(StartUp::Refuse);
    EXPECT_EQ(Run(app), 0);
}

TEST_F(RunApplicationTest, MainWindowObjectWithoutAWindowEndsAtOnce) {
    CTestApp app(StartUp::MainWindowNeverMade);
    EXPECT_EQ(Run(app), 0);
}

TEST_F(RunApplicationTest, ApplicationTakesTheInstanceAndTheArguments) {
    CTestApp app(StartUp::Nothing);
    Run(app);
    EXPECT_EQ(app.m_hInstance, GetModuleHandleA(nullptr));
    EXPECT_EQ(app.m_argc, 2);
    EXPECT_EQ(app.m_argv, m_argv);
    EXPECT_EQ(GetApp(), &app);
}

TEST_F(RunApplicationTest, NoApplicationObjectEndsWithZero) {
    ASSERT_EQ(GetApp(), nullptr);
    EXPECT_EQ(RunApplication(GetModuleHandleA(nullptr), 2, m_argv), 0);
}

TEST(ApplicationObject, LatestIsCurrentUntilDestroyed) {
    EXPECT_EQ(GetApp(), nullptr);
    {
        CWinApp app("One");
        EXPECT_EQ(GetApp(), &app);
    }
    EXPECT_EQ(GetApp(), nullptr);
}

TEST(ApplicationTitle, ComesFromTheStringTable) {
    CWinApp app;
    app.InitApplication(GetModuleHandleA(nullptr), 0, nullptr);
    EXPECT_EQ(app.m_strAppName, "Framework Test Title") << "string " << IDS_TEST_TITLE;
}

TEST(ApplicationTitle, GivenNameIsKept) {
    CWinApp app("Given Name");
    app.InitApplication(GetModuleHandleA(nullptr), 0, nullptr);
    EXPECT_EQ(app.m_strAppName, "Given Name");
}

struct CapturedBox {
    int nCalls = 0;
    std::string text;
    std::string caption;
    UINT nType = 0;
};
CapturedBox g_box;

int CaptureBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    ++g_box.nCalls;
    g_box.text = lpszText;
    g_box.caption = lpszCaption;
    g_box.nType = nType;
    return IDRETRY;
}

int OtherHook(LPCSTR, LPCSTR, UINT) {
    return IDABORT;
}

class MessageBoxTest : public testing::Test {
protected:
    void SetUp() override {
        g_box = CapturedBox();
        m_pfnOld = CWinApp::SetMessageBoxHook(CaptureBox);
    }
    void TearDown() override { CWinApp::SetMessageBoxHook(m_pfnOld); }
    MessageBoxHook m_pfnOld = nullptr;
};

TEST_F(MessageBoxTest, AppMessageBoxShowsTheTextWithOkExclamationAndTheTitle) {
    CWinApp app;
    app.InitApplication(GetModuleHandleA(nullptr), 0, nullptr);
    EXPECT_EQ(AppMessageBox("Not a 256 colour bitmap"), IDRETRY) << "the hook's answer";
    EXPECT_EQ(g_box.nCalls, 1);
    EXPECT_EQ(g_box.text, "Not a 256 colour bitmap");
    EXPECT_EQ(g_box.caption, "Framework Test Title");
    EXPECT_EQ(g_box.nType, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
}

TEST_F(MessageBoxTest, DoMessageBoxPassesTheType) {
    CWinApp app("Caption");
    EXPECT_EQ(app.DoMessageBox("text", MB_YESNO), IDRETRY);
    EXPECT_EQ(g_box.caption, "Caption");
    EXPECT_EQ(g_box.nType, static_cast<UINT>(MB_YESNO));
}

TEST_F(MessageBoxTest, SetMessageBoxHookReturnsThePreviousHook) {
    EXPECT_EQ(CWinApp::SetMessageBoxHook(OtherHook), &CaptureBox);
    CWinApp app("Caption");
    EXPECT_EQ(AppMessageBox("text"), IDABORT);
    EXPECT_EQ(CWinApp::SetMessageBoxHook(CaptureBox), &OtherHook);
    EXPECT_EQ(g_box.nCalls, 0);
}

} // namespace
