// The settings dialog: how the slider is set up, what OK and Cancel leave in the
// store, keyboard steps, and the About button's command on its way to the application.
#include "AboutDlg.h"
#include "SaverApp.h"
#include "ScriptedDialogs.h"
#include "SettingsDlg.h"
#include "StoredSpeed.h"
#include "resource.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Click;
using testsupport::ForgetSpeed;
using testsupport::ScriptedDialogs;
using testsupport::StoredSpeed;
using testsupport::StoreSpeed;
using testsupport::WhenIdle;

HWND SliderOf(HWND hDlg) {
    return GetDlgItem(hDlg, IDC_SLIDER_SPEED);
}

int SliderPos(HWND hDlg) {
    return static_cast<int>(SendMessageA(SliderOf(hDlg), TBM_GETPOS, 0, 0));
}

void PressKey(HWND hWnd, UINT vk) {
    SendMessageA(hWnd, WM_KEYDOWN, vk, 1);
    SendMessageA(hWnd, WM_KEYUP, vk, 0xC0000001);
}

// An application object of our own, with the title from the string table and the
// maker's settings key, as start-up leaves them.
class SettingsDlgTest : public testing::Test {
protected:
    void SetUp() override {
        m_app.InitApplication(GetModuleHandleA(nullptr), 1, m_argv);
        m_app.SetRegistryKey(testsupport::kMaker);
        ASSERT_EQ(m_app.m_strAppName, testsupport::kAppTitle);
        ForgetSpeed();
    }
    void TearDown() override { ForgetSpeed(); }

    char m_szProgram[16] = "settings.exe";
    char* m_argv[2] = {m_szProgram, nullptr};
    CSaverApp m_app;
};

TEST_F(SettingsDlgTest, SliderIsSetUpForOneToOneHundredAndOne) {
    int nMin = 0, nMax = 0, nLine = 0, nPage = 0, nTics = 0;
    std::vector<int> tics;
    ScriptedDialogs script([&](CDialog* pDlg) {
        HWND hSlider = SliderOf(pDlg->m_hWnd);
        nMin = static_cast<int>(SendMessageA(hSlider, TBM_GETRANGEMIN, 0, 0));
        nMax = static_cast<int>(SendMessageA(hSlider, TBM_GETRANGEMAX, 0, 0));
        nLine = static_cast<int>(SendMessageA(hSlider, TBM_GETLINESIZE, 0, 0));
        nPage = static_cast<int>(SendMessageA(hSlider, TBM_GETPAGESIZE, 0, 0));
        nTics = static_cast<int>(SendMessageA(hSlider, TBM_GETNUMTICS, 0, 0));
        for (int i = 0; i < nTics - 2; ++i)
            tics.push_back(static_cast<int>(SendMessageA(hSlider, TBM_GETTIC, i, 0)));
        pDlg->EndDialog(IDCANCEL);
    });
    CSettingsDlg dlg(nullptr);
    dlg.m_nSpeed = 15;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);

    ASSERT_EQ(script.Opened(), std::vector<UINT>{IDD_SETTINGS});
    EXPECT_EQ(nMin, 1) << "range minimum";
    EXPECT_EQ(nMax, 101) << "range maximum";
    EXPECT_EQ(nLine, 1) << "line size (arrow keys)";
    EXPECT_EQ(nPage, 10) << "page size (page keys)";
    // Both ends count as ticks; in between, one at every tenth position.
    EXPECT_EQ(nTics, 11) << "TBM_GETNUMTICS";
    for (size_t i = 0; i < tics.size(); ++i)
        EXPECT_EQ(tics[i], 11 + 10 * static_cast<int>(i)) << "TBM_GETTIC " << i;
}

TEST_F(SettingsDlgTest, SliderHasTheFocusOnceShown) {
    HWND hSlider = nullptr, hFocus = nullptr;
    bool bActive = false;
    ScriptedDialogs script([&](CDialog* pDlg) {
        HWND hDlg = pDlg->m_hWnd;
        WhenIdle([&, hDlg] {
            hSlider = SliderOf(hDlg);
            hFocus = GetFocus();
            bActive = GetActiveWindow() == hDlg;
            EndDialog(hDlg, IDCANCEL);
        });
    });
    CSettingsDlg dlg(nullptr);
    dlg.m_nSpeed = 15;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_NE(hSlider, nullptr);
    if (!bActive && hFocus == nullptr)
        GTEST_SKIP() << "the dialog was not activated: another program holds the display's focus";
    EXPECT_EQ(hFocus, hSlider) << "the first tab stop, the slider, should have the focus";
}

struct PositionCase {
    int nSpeed;
    int nShown;
};

class SettingsDlgPositionTest : public SettingsDlgTest,
                                public testing::WithParamInterface<PositionCase> {};

TEST_P(SettingsDlgPositionTest, ThumbStandsAtTheSpeedClampedToTheRange) {
    int nShown = -1;
    ScriptedDialogs script([&](CDialog* pDlg) {
        nShown = SliderPos(pDlg->m_hWnd);
        pDlg->EndDialog(IDOK);
    });
    CSettingsDlg dlg(nullptr);
    dlg.m_nSpeed = GetParam().nSpeed;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(nShown, GetParam().nShown) << "thumb for speed " << GetParam().nSpeed;
    EXPECT_EQ(dlg.m_nSpeed, GetParam().nShown) << "m_nSpeed after the window was destroyed";
}

INSTANTIATE_TEST_SUITE_P(Speeds, SettingsDlgPositionTest,
                         testing::Values(PositionCase{15, 15}, PositionCase{1, 1},
                                         PositionCase{101, 101}, PositionCase{0, 1},
                                         PositionCase{-7, 1}, PositionCase{500, 101},
                                         PositionCase{102, 101}));

struct KeyCase {
    UINT vk;
    const char* pszName;
    int nAfter;
};

class SettingsDlgKeyTest : public SettingsDlgTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(SettingsDlgKeyTest, OneKeyStepFromFifteen) {
    int nBefore = -1, nAfter = -1;
    ScriptedDialogs script([&](CDialog* pDlg) {
        nBefore = SliderPos(pDlg->m_hWnd);
        PressKey(SliderOf(pDlg->m_hWnd), GetParam().vk);
        nAfter = SliderPos(pDlg->m_hWnd);
        pDlg->EndDialog(IDOK);
    });
    CSettingsDlg dlg(nullptr);
    dlg.m_nSpeed = 15;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(nBefore, 15);
    EXPECT_EQ(nAfter, GetParam().nAfter) << GetParam().pszName << " from 15";
    EXPECT_EQ(dlg.m_nSpeed, GetParam().nAfter) << "m_nSpeed after " << GetParam().pszName;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsDlgKeyTest,
    testing::Values(KeyCase{VK_LEFT, "VK_LEFT", 14}, KeyCase{VK_RIGHT, "VK_RIGHT", 16},
                    KeyCase{VK_UP, "VK_UP", 14}, KeyCase{VK_DOWN, "VK_DOWN", 16},
                    KeyCase{VK_PRIOR, "VK_PRIOR", 5}, KeyCase{VK_NEXT, "VK_NEXT", 25}),
    [](const testing::TestParamInfo<KeyCase>& key) { return std::string(key.param.pszName + 3); });

TEST_F(SettingsDlgTest, MovedSliderThenCancelStillLeavesTheNewPositionInTheDialog) {
    ScriptedDialogs script([&](CDialog* pDlg) {
        PressKey(SliderOf(pDlg->m_hWnd), VK_RIGHT);
        Click(pDlg->m_hWnd, IDCANCEL);
    });
    CSettingsDlg dlg(nullptr);
    dlg.m_nSpeed = 15;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nSpeed, 16) << "m_nSpeed takes the slider's position after Cancel too";
}

// How a run of the settings dialog ends, and what is in the store afterwards.
enum class Ending { Ok, CancelButton, EscapeKey, CloseBox, RightThenCancel, NextThenOk };

struct StoreCase {
    const char* pszName;
    std::optional<DWORD> stored; // before the run
    Ending ending;
    std::optional<DWORD> expected; // after the run
};

void End(HWND hDlg, Ending ending) {
    HWND hSlider = SliderOf(hDlg);
    switch (ending) {
    case Ending::Ok:
        Click(hDlg, IDOK);
        break;
    case Ending::CancelButton:
        Click(hDlg, IDCANCEL);
        break;
    case Ending::EscapeKey:
        // Through the dialog's loop, as typed.
        PostMessageA(hSlider, WM_KEYDOWN, VK_ESCAPE, 1);
        break;
    case Ending::CloseBox:
        PostMessageA(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case Ending::RightThenCancel:
        PressKey(hSlider, VK_RIGHT);
        Click(hDlg, IDCANCEL);
        break;
    case Ending::NextThenOk:
        PressKey(hSlider, VK_NEXT);
        Click(hDlg, IDOK);
        break;
    }
}

class SettingsDlgStoreTest : public SettingsDlgTest,
                             public testing::WithParamInterface<StoreCase> {};

TEST_P(SettingsDlgStoreTest, OnlyOkStoresTheSlidersPosition) {
    const StoreCase& c = GetParam();
    if (c.stored)
        StoreSpeed(*c.stored);
    ScriptedDialogs script([&](CDialog* pDlg) { End(pDlg->m_hWnd, c.ending); });
    m_app.RunSettingsDialog(nullptr);
    ASSERT_EQ(script.Opened(), std::vector<UINT>{IDD_SETTINGS});
    std::optional<DWORD> after = StoredSpeed();
    if (c.expected) {
        ASSERT_TRUE(after.has_value()) << c.pszName << ": no Speed stored";
        EXPECT_EQ(*after, *c.expected) << c.pszName;
    } else {
        EXPECT_FALSE(after.has_value()) << c.pszName << ": stored " << after.value_or(0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, SettingsDlgStoreTest,
    testing::Values(StoreCase{"NoneStoredOk", std::nullopt, Ending::Ok, kDefaultSpeed},
                    StoreCase{"FifteenOk", 15, Ending::Ok, 15},
                    StoreCase{"ZeroOk", 0, Ending::Ok, 1},
                    StoreCase{"FiveHundredOk", 500, Ending::Ok, 101},
                    StoreCase{"FiveHundredCancel", 500, Ending::CancelButton, 500},
                    StoreCase{"NoneStoredCancel", std::nullopt, Ending::CancelButton, std::nullopt},
                    StoreCase{"NoneStoredEscape", std::nullopt, Ending::EscapeKey, std::nullopt},
                    StoreCase{"NoneStoredCloseBox", std::nullopt, Ending::CloseBox, std::nullopt},
                    StoreCase{"MovedThenCancel", std::nullopt, Ending::RightThenCancel,
                              std::nullopt},
                    StoreCase{"FortyMovedThenCancel", 40, Ending::RightThenCancel, 40},
                    StoreCase{"MovedThenOk", std::nullopt, Ending::NextThenOk, 25}),
    [](const testing::TestParamInfo<StoreCase>& c) { return std::string(c.param.pszName); });

// What the script saw while the About box was open, and after it closed.
struct AboutRun {
    HWND hSettings = nullptr;
    bool bSettingsActive = false; // when About was clicked
    HWND hAbout = nullptr;
    bool bAboutIsAboutDlg = false;
    HWND hAboutOwner = nullptr;
    BOOL bSettingsEnabledAtInit = TRUE;
    BOOL bSettingsEnabledWhileShown = TRUE;
    int nPosWhileOpen = -1;
    BOOL bSettingsEnabledAfter = FALSE;
    int nPosAfter = -1;
    BOOL bAboutWindowAfter = TRUE;
};

// Moves the slider to 25, clicks About, closes the About box with OK, then OK.
testsupport::DialogScript AboutThenOk(AboutRun& run) {
    return [&run](CDialog* pDlg) {
        HWND hDlg = pDlg->m_hWnd;
        if (pDlg->GetTemplateID() == IDD_SETTINGS) {
            run.hSettings = hDlg;
            PressKey(SliderOf(hDlg), VK_NEXT);
            WhenIdle([&run, hDlg] {
                run.bSettingsActive = GetActiveWindow() == hDlg;
                Click(hDlg, IDC_BUTTON_ABOUT);
            });
            return;
        }
        run.hAbout = hDlg;
        run.bAboutIsAboutDlg = dynamic_cast<CAboutDlg*>(pDlg) != nullptr;
        run.hAboutOwner = GetWindow(hDlg, GW_OWNER);
        run.bSettingsEnabledAtInit = IsWindowEnabled(run.hSettings);
        run.nPosWhileOpen = SliderPos(run.hSettings);
        WhenIdle([&run, hDlg] {
            run.bSettingsEnabledWhileShown = IsWindowEnabled(run.hSettings);
            Click(hDlg, IDOK);
            // Runs in the settings dialog's loop once the About box has gone.
            WhenIdle([&run] {
                run.bSettingsEnabledAfter = IsWindowEnabled(run.hSettings);
                run.nPosAfter = SliderPos(run.hSettings);
                run.bAboutWindowAfter = IsWindow(run.hAbout);
                Click(run.hSettings, IDOK);
            });
        });
    };
}

TEST_F(SettingsDlgTest, AboutButtonReachesTheApplicationAndLeavesTheDialogAsItWas) {
    StoreSpeed(15);
    AboutRun run;
    ScriptedDialogs script(AboutThenOk(run));
    m_app.RunSettingsDialog(nullptr);

    ASSERT_EQ(script.Opened(), (std::vector<UINT>{IDD_SETTINGS, IDD_ABOUTBOX}))
        << "the About box (template 100) should open from the settings dialog";
    EXPECT_TRUE(run.bAboutIsAboutDlg) << "the About box should be a CAboutDlg";
    EXPECT_EQ(run.nPosWhileOpen, 25);
    EXPECT_EQ(run.nPosAfter, 25) << "slider moved by the About box";
    EXPECT_FALSE(run.bAboutWindowAfter) << "About box still there";
    std::optional<DWORD> stored = StoredSpeed();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, 25u) << "the speed set before the About box should be stored";

    if (!run.bSettingsActive)
        GTEST_SKIP() << "the settings dialog was not active when About was clicked (another "
                        "program holds the display's focus), so it cannot own the About box";
    EXPECT_EQ(run.hAboutOwner, run.hSettings) << "the settings dialog should own the About box";
    EXPECT_FALSE(run.bSettingsEnabledAtInit) << "settings dialog enabled under the About box";
    EXPECT_FALSE(run.bSettingsEnabledWhileShown) << "settings dialog enabled under the About box";
    EXPECT_TRUE(run.bSettingsEnabledAfter) << "settings dialog still disabled after the About box";
}

// Without the application's handler the About command goes nowhere.
TEST(SettingsDlgRouting, AboutCommandIsTheApplicationsToHandle) {
    char szProgram[] = "settings.exe";
    char* argv[] = {szProgram, nullptr};
    CWinApp app;
    app.InitApplication(GetModuleHandleA(nullptr), 1, argv);
    ScriptedDialogs script([](CDialog* pDlg) {
        HWND hDlg = pDlg->m_hWnd;
        if (pDlg->GetTemplateID() != IDD_SETTINGS) {
            pDlg->EndDialog(IDOK);
            return;
        }
        WhenIdle([hDlg] {
            Click(hDlg, IDC_BUTTON_ABOUT);
            WhenIdle([hDlg] { Click(hDlg, IDCANCEL); });
        });
    });
    CSettingsDlg dlg(nullptr);
    dlg.m_nSpeed = 15;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(script.Opened(), std::vector<UINT>{IDD_SETTINGS})
        << "an application without the About handler opened a dialog";
}

} // namespace
