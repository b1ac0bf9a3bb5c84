#include "SaverApp.h"
#include "AboutDlg.h"
#include "CommandLine.h"
#include "FullScreenSaverWnd.h"
#include "ProductInfo.h"
#include "SaverWnd.h"
#include "SettingsDlg.h"
#include "SpeedSetting.h"
#include "System.h"
#include "resource.h"

#include <cstdio>
#include <string>

namespace {

// The display windows, or null when creation failed: then the object has either
// gone with a window refused during creation or is left to the end of the process,
// which follows at once without a main window.

// A preview lies over the whole client area of its parent. Nothing is made for a
// handle that names no window, nor for the desktop window: a preview there would
// cover the screen, and nothing destroys the desktop to end it.
CSaverWnd* CreatePreview(HWND hParent) {
    if (!CWnd::IsWindowHandle(hParent) || hParent == CWnd::HandleOf(CWnd::GetDesktopWindow()))
        return nullptr;
    CWnd* pParent = CWnd::FromHandle(hParent);
    RECT rcClient;
    pParent->GetClientRect(&rcClient);
    CSaverWnd* pWnd = new CSaverWnd(TRUE);
    if (!pWnd->CreateSpriteWnd(0, WS_CHILD | WS_VISIBLE, rcClient, pParent, 0, nullptr))
        return nullptr;
    return pWnd;
}

CSaverWnd* CreateFullScreenWnd() {
    CFullScreenSaverWnd* pWnd = new CFullScreenSaverWnd;
    if (!pWnd->CreateFullScreen())
        return nullptr;
    return pWnd;
}

} // namespace

BEGIN_MESSAGE_TABLE(CSaverApp, CWinApp)
ON_COMMAND_ID(ID_APP_ABOUT, ShowAboutBox)
END_MESSAGE_TABLE()

BOOL CSaverApp::InitInstance() {
    Enable3dControls();
    SetRegistryKey(MAKER_NAME);
    ModeChoice choice = ChooseMode(m_argc, m_argv);
    switch (choice.mode) {
    case RunMode::Configuration:
        if (sys::HasDialogs())
            RunSettingsDialog(CWnd::GetActiveWindow());
        else
            DescribeSettings();
        break;
    case RunMode::Preview:
        m_pMainWnd = CreatePreview(choice.hParent);
        break;
    case RunMode::FullScreen:
        m_pMainWnd = CreateFullScreenWnd();
        break;
    case RunMode::None:
        break;
    }
    return TRUE;
}

void CSaverApp::RunSettingsDialog(CWnd* pParent) {
    CSettingsDlg dlg(pParent);
    dlg.m_nSpeed = GetProfileInt(kSettingsSection, kSpeedEntry, kDefaultSpeed);
    if (dlg.DoModal() == IDOK)
        WriteProfileInt(kSettingsSection, kSpeedEntry, dlg.m_nSpeed);
}

void CSaverApp::DescribeSettings() {
    const std::string strSection = GetSectionPath(kSettingsSection);
    const int nStored = GetProfileInt(kSettingsSection, kSpeedEntry, kDefaultSpeed);
    const int nSpeed = SpeedInSliderRange(nStored);
    std::printf("%s has no settings dialog here.\n", m_strAppName.c_str());
    std::printf("Speed in effect: %d, %s", nSpeed,
                sys::SettingSource(strSection, kSpeedEntry).c_str());
    if (nStored != nSpeed)
        std::printf(" (%d there, taken as the nearest end of %d to %d)", nStored, kFastestSpeed,
                    kSlowestSpeed);
    std::printf(".\n");
    const std::string strUnreadable = sys::UnreadableSettings();
    if (!strUnreadable.empty())
        std::printf("%s\n", strUnreadable.c_str());
    std::printf("Speed is the milliseconds between two steps of the cube (%d fastest to %d "
                "slowest, %d when not set).\n",
                kFastestSpeed, kSlowestSpeed, kDefaultSpeed);
    const std::string strLocation =
        sys::SettingLocation(strSection, kSpeedEntry, static_cast<unsigned long>(nStored));
    if (!strLocation.empty())
        std::printf("It is stored as %s.\nChange it there, or with the Speed slider of the "
                    "screen saver's settings.\n",
                    strLocation.c_str());
}

void CSaverApp::ShowAboutBox() {
    CAboutDlg dlg;
    dlg.DoModal();
}
