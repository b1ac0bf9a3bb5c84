// The settings mode under Windows: the settings dialog opens, owned by the window active
// at start-up, and OK stores the Speed under the maker's key while Cancel stores nothing.
#include "SaverAppFixture.h"
#include "ScriptedDialogs.h"
#include "StoredSpeed.h"
#include "ThreadWindows.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using apptest::CreateParentWindow;
using apptest::SaverAppConfigurationTest;
using apptest::SaverAppTest;
using testsupport::Click;
using testsupport::ScriptedDialogs;
using testsupport::StoredSpeed;
using testsupport::ThreadWindowCount;

// Command lines that run the settings dialog; the run ends when the dialog closes.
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
                         testing::ValuesIn(apptest::kConfigurationCases), apptest::NameOf);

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
