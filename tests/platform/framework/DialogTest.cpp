// Modal dialogs: the run and its result, initialisation and data exchange, the
// dialog manager's default processing, command routing, the trackbar wrapper.
#include "Dialog.h"
#include "FrameworkTestIds.h"
#include "FrameworkTestSupport.h"
#include "MessagePump.h"
#include "ScriptedDialogs.h"
#include "SliderCtrl.h"
#include "WinApp.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::Click;
using testsupport::ScriptedDialogs;

const UINT WM_ASK = WM_APP + 5;
const UINT ID_DIALOG_COMMAND = 0x8003;
const UINT ID_PARENT_COMMAND = 0x8001;
const UINT ID_APP_COMMAND = 0x8002;
const UINT ID_NESTED_DIALOG = 0x8004;
const UINT ID_BELOW_RANGE = 0x7001;
const UINT ID_ABOVE_RANGE = 0xF001;

std::vector<std::string> g_commands;

class CTestDlg : public CDialog {
public:
    explicit CTestDlg(CWnd* pParent = nullptr, UINT nIDTemplate = IDD_TEST_DIALOG)
        : CDialog(nIDTemplate, pParent) {}

    CSliderCtrl m_slider;
    std::vector<std::string> m_log;
    HWND m_hSliderAtInit = nullptr;
    bool m_bPassOnSetText = true;
    int m_nPostNcDestroy = 0;
    bool m_bDetachedInPostNcDestroy = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        ExchangeControl(pDX, IDC_TEST_SLIDER, m_slider);
        m_log.push_back(pDX->m_bSaveAndValidate ? "save" : "load");
    }
    BOOL OnInitDialog() override {
        BOOL result = CDialog::OnInitDialog();
        m_log.push_back("init");
        m_hSliderAtInit = m_slider.m_hWnd;
        return result;
    }
    void PostNcDestroy() override {
        ++m_nPostNcDestroy;
        m_bDetachedInPostNcDestroy = m_hWnd == nullptr;
    }
    LRESULT OnAsk(WPARAM, LPARAM) { return 1234; }
    LRESULT OnSetText(WPARAM, LPARAM) { return m_bPassOnSetText ? Default() : TRUE; }
    void OnDialogCommand() { g_commands.push_back("dialog"); }

    DECLARE_MESSAGE_TABLE()
};

BEGIN_MESSAGE_TABLE(CTestDlg, CDialog)
ON_MESSAGE(WM_ASK, OnAsk)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_COMMAND_ID(ID_DIALOG_COMMAND, OnDialogCommand)
END_MESSAGE_TABLE()

class CCommandWnd : public CWnd {
protected:
    void OnParentCommand() { g_commands.push_back("parent"); }
    void OnParentLow() { g_commands.push_back("parent below range"); }
    DECLARE_MESSAGE_TABLE()
};

BEGIN_MESSAGE_TABLE(CCommandWnd, CWnd)
ON_COMMAND_ID(ID_PARENT_COMMAND, OnParentCommand)
ON_COMMAND_ID(ID_BELOW_RANGE, OnParentLow)
END_MESSAGE_TABLE()

class CCommandApp : public CWinApp {
public:
    CCommandApp() : CWinApp("Dialog Test") {}
    HWND m_hNestedOwner = nullptr;
    INT_PTR m_nNestedResult = 0;

protected:
    void OnAppCommand() { g_commands.push_back("app"); }
    void OnAppShadowed() { g_commands.push_back("app for the parent's command"); }
    void OnAppAbove() { g_commands.push_back("app above range"); }
    void OnNestedDialog() {
        CTestDlg nested;
        m_nNestedResult = nested.DoModal();
    }
    DECLARE_MESSAGE_TABLE()
};

BEGIN_MESSAGE_TABLE(CCommandApp, CWinApp)
ON_COMMAND_ID(ID_APP_COMMAND, OnAppCommand)
ON_COMMAND_ID(ID_PARENT_COMMAND, OnAppShadowed)
ON_COMMAND_ID(ID_ABOVE_RANGE, OnAppAbove)
ON_COMMAND_ID(ID_NESTED_DIALOG, OnNestedDialog)
END_MESSAGE_TABLE()

std::string TextOf(HWND hWnd) {
    char text[64] = "";
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

class DialogTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::DispatchWaiting();
        g_commands.clear();
    }
    void TearDown() override { CWnd::DeleteTempMap(); }
};

TEST_F(DialogTest, ClickingOkEndsWithIdokAfterInitialisationAndExchange) {
    CTestDlg dlg;
    CDialog* pSeen = nullptr;
    ScriptedDialogs script([&](CDialog* pDlg) {
        pSeen = pDlg;
        dlg.m_log.push_back("script");
        Click(pDlg->m_hWnd, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(pSeen, &dlg) << "the script gets the dialog object";
    const std::vector<std::string> expected = {"load", "init", "script", "save"};
    EXPECT_EQ(dlg.m_log, expected);
}

TEST_F(DialogTest, EndsWithIdcancelOnTheCancelButtonEscapeOrClose) {
    struct Way {
        const char* name;
        std::function<void(CDialog*)> act;
    } ways[] = {
        {"Cancel button", [](CDialog* pDlg) { Click(pDlg->m_hWnd, IDCANCEL); }},
        {"Escape key",
         [](CDialog* pDlg) {
             pDlg->GetDlgItem(IDC_TEST_SLIDER)->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
         }},
        {"WM_CLOSE", [](CDialog* pDlg) { pDlg->PostMessage(WM_CLOSE); }},
    };
    for (const Way& way : ways) {
        CTestDlg dlg;
        ScriptedDialogs script(way.act);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << way.name;
        EXPECT_FALSE(script.TimedOut()) << way.name;
        ASSERT_FALSE(dlg.m_log.empty()) << way.name << ": the dialog never ran";
        EXPECT_EQ(dlg.m_log.back(), "init") << way.name << ": cancel exchanges nothing";
    }
}

TEST_F(DialogTest, EnterKeyChoosesTheDefaultButton) {
    CTestDlg dlg;
    ScriptedDialogs script([](CDialog* pDlg) {
        pDlg->GetDlgItem(IDC_TEST_SLIDER)->PostMessage(WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(script.TimedOut());
}

TEST_F(DialogTest, MissingTemplateGivesMinusOneWithoutRunningTheScript) {
    CTestDlg dlg(nullptr, IDD_MISSING_DIALOG);
    ScriptedDialogs script([](CDialog* pDlg) { pDlg->EndDialog(IDOK); });
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_TRUE(script.Opened().empty());
    EXPECT_TRUE(dlg.m_log.empty());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, HandlerResultsAndDefaultProcessingReachTheCaller) {
    CTestDlg dlg;
    LRESULT asked = 0;
    LRESULT length = 0;
    std::string passedOn;
    std::string keptBack;
    ScriptedDialogs script([&](CDialog* pDlg) {
        asked = pDlg->SendMessage(WM_ASK);
        length = pDlg->SendMessage(WM_GETTEXTLENGTH);
        pDlg->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("passed on"));
        passedOn = TextOf(pDlg->m_hWnd);
        dlg.m_bPassOnSetText = false;
        pDlg->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("kept back"));
        keptBack = TextOf(pDlg->m_hWnd);
        pDlg->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(asked, 1234) << "a handler's result is the message's result";
    EXPECT_EQ(length, 11) << "an unhandled message gets the dialog manager's processing";
    EXPECT_EQ(passedOn, "passed on") << "Default() in a dialog handler runs the default";
    EXPECT_EQ(keptBack, "passed on") << "a handler without Default() replaces the default";
}

// Replaces the window procedure for one message and passes the others on.
class CReplacedProcDlg : public CTestDlg {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ASK + 1)
            return 55;
        return CTestDlg::WindowProc(message, wParam, lParam);
    }
};

TEST_F(DialogTest, ReplacedWindowProcedureEndsInTheTables) {
    CReplacedProcDlg dlg;
    LRESULT replaced = 0;
    LRESULT tabled = 0;
    ScriptedDialogs script([&](CDialog* pDlg) {
        replaced = pDlg->SendMessage(WM_ASK + 1);
        tabled = pDlg->SendMessage(WM_ASK);
        pDlg->EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(replaced, 55) << "the replaced procedure's result";
    EXPECT_EQ(tabled, 1234) << "passed on to the message table";
}

TEST_F(DialogTest, EndedDialogIsDetachedAndReleasesItsBoundControls) {
    CTestDlg dlg;
    HWND hSliderInRun = nullptr;
    int nRangeMaxInRun = 0;
    ScriptedDialogs script([&](CDialog* pDlg) {
        hSliderInRun = ::GetDlgItem(pDlg->m_hWnd, IDC_TEST_SLIDER);
        nRangeMaxInRun = dlg.m_slider.GetRangeMax();
        pDlg->EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(script.Windows().size(), 1u);
    HWND hDlg = script.Windows()[0];
    EXPECT_FALSE(IsWindow(hDlg));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hDlg), nullptr);
    EXPECT_EQ(dlg.m_nPostNcDestroy, 1);
    EXPECT_TRUE(dlg.m_bDetachedInPostNcDestroy);
    EXPECT_EQ(dlg.m_hSliderAtInit, hSliderInRun) << "the exchange bound the control";
    EXPECT_EQ(nRangeMaxInRun, 100) << "the bound control answers: a new trackbar's maximum";
    EXPECT_EQ(dlg.m_slider.m_hWnd, nullptr) << "a control must not stay bound to a dead handle";
    EXPECT_EQ(CWnd::FromHandlePermanent(hSliderInRun), nullptr);

    // The same object runs again and binds the new dialog's control.
    HWND hFirstSlider = hSliderInRun;
    nRangeMaxInRun = 0;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(script.Windows().size(), 2u);
    EXPECT_NE(hSliderInRun, hFirstSlider) << "a new dialog has a new control";
    EXPECT_EQ(dlg.m_hSliderAtInit, hSliderInRun) << "the control of the second run";
    EXPECT_EQ(nRangeMaxInRun, 100) << "the control bound in the second run answers";
    EXPECT_EQ(dlg.m_nPostNcDestroy, 2);
}

TEST_F(DialogTest, UnhandledCommandsInTheRangeGoToTheParentThenTheApplication) {
    CCommandApp app;
    CCommandWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, fwtest::PlainClass(), "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    CTestDlg dlg(&parent);
    ScriptedDialogs script([](CDialog* pDlg) {
        const UINT ids[] = {ID_DIALOG_COMMAND, ID_PARENT_COMMAND, ID_APP_COMMAND, ID_BELOW_RANGE,
                            ID_ABOVE_RANGE};
        for (UINT id : ids) {
            pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
            g_commands.push_back("-");
        }
        pDlg->EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const std::vector<std::string> expected = {"dialog", "-", "parent", "-", "app", "-", "-", "-"};
    EXPECT_EQ(g_commands, expected);
    parent.DestroyWindow();
}

TEST_F(DialogTest, OwnerIsTheParentElseTheMainWindowElseTheActiveWindow) {
    CCommandApp app;
    CWnd parent;
    CWnd main;
    CWnd active;
    ASSERT_TRUE(
        parent.CreateEx(0, fwtest::PlainClass(), "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    ASSERT_TRUE(
        main.CreateEx(0, fwtest::PlainClass(), "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    ASSERT_TRUE(active.CreateEx(0, fwtest::PlainClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                nullptr, nullptr));
    SetActiveWindow(active.m_hWnd);
    ASSERT_EQ(GetActiveWindow(), active.m_hWnd);

    std::vector<HWND> owners;
    ScriptedDialogs script([&](CDialog* pDlg) {
        owners.push_back(GetWindow(pDlg->m_hWnd, GW_OWNER));
        pDlg->EndDialog(IDOK);
    });
    app.m_pMainWnd = &main;
    CTestDlg withParent(&parent);
    EXPECT_EQ(withParent.DoModal(), IDOK);
    CTestDlg withMain;
    EXPECT_EQ(withMain.DoModal(), IDOK);
    app.m_pMainWnd = nullptr;
    SetActiveWindow(active.m_hWnd);
    CTestDlg withActive;
    EXPECT_EQ(withActive.DoModal(), IDOK);

    ASSERT_EQ(owners.size(), 3u);
    EXPECT_EQ(owners[0], parent.m_hWnd) << "the parent given";
    EXPECT_EQ(owners[1], main.m_hWnd) << "no parent: the main window";
    EXPECT_EQ(owners[2], active.m_hWnd) << "no parent, no main window: the active window";
    active.DestroyWindow();
    main.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(DialogTest, CommandOfADialogWithoutParentOpensANestedDialogThroughTheApplication) {
    CCommandApp app;
    HWND hOuter = nullptr;
    HWND hInnerOwner = nullptr;
    ScriptedDialogs script([&](CDialog* pDlg) {
        if (hOuter == nullptr) {
            hOuter = pDlg->m_hWnd;
            pDlg->PostMessage(WM_COMMAND, ID_NESTED_DIALOG, 0);
        } else {
            hInnerOwner = GetWindow(pDlg->m_hWnd, GW_OWNER);
            pDlg->EndDialog(IDCANCEL);
            PostMessageA(hOuter, WM_COMMAND, IDOK, 0);
        }
    });
    CTestDlg outer;
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(script.Opened().size(), 2u) << "the script sees both dialogs";
    EXPECT_EQ(app.m_nNestedResult, IDCANCEL);
    EXPECT_EQ(hInnerOwner, hOuter) << "the active dialog owns the nested one";
}

TEST_F(DialogTest, SliderClampsItsPositionToTheRange) {
    CTestDlg dlg;
    struct Seen {
        int min, max, high, low, mid, lineBefore, line, page, ticsDense, ticsSparse;
    } seen = {};
    ScriptedDialogs script([&](CDialog*) {
        CSliderCtrl& s = dlg.m_slider;
        s.SetRangeMin(1, FALSE);
        s.SetRangeMax(101, TRUE);
        seen.min = s.GetRangeMin();
        seen.max = s.GetRangeMax();
        s.SetPos(500);
        seen.high = s.GetPos();
        s.SetPos(-3);
        seen.low = s.GetPos();
        s.SetPos(15);
        seen.mid = s.GetPos();
        seen.lineBefore = s.SetLineSize(1);
        seen.line = s.GetLineSize();
        s.SetPageSize(10);
        seen.page = s.GetPageSize();
        s.SetTicFreq(1);
        seen.ticsDense = static_cast<int>(s.SendMessage(TBM_GETNUMTICS));
        s.SetTicFreq(10);
        seen.ticsSparse = static_cast<int>(s.SendMessage(TBM_GETNUMTICS));
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seen.min, 1);
    EXPECT_EQ(seen.max, 101);
    EXPECT_EQ(seen.high, 101) << "above the range";
    EXPECT_EQ(seen.low, 1) << "below the range";
    EXPECT_EQ(seen.mid, 15);
    EXPECT_EQ(seen.lineBefore, 1) << "the trackbar's own line size";
    EXPECT_EQ(seen.line, 1);
    EXPECT_EQ(seen.page, 10);
    EXPECT_GT(seen.ticsDense, seen.ticsSparse) << "a tic every 10 positions gives fewer tics";
    EXPECT_EQ(seen.ticsSparse, 11) << "tics at 1, 11, ..., 91 and the end at 101";
}

} // namespace
