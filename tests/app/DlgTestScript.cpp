#include "DlgTestScript.h"

#include <gtest/gtest.h>

#include <map>

namespace dlgtest {

namespace {

ScriptedDialogs* g_pCurrent = nullptr;

const char kSettingsKey[] = "Software\\Corvane\\Quibel Configuration Screen Saver\\Settings";

std::map<UINT_PTR, std::function<void()>>& IdleSteps() {
    static std::map<UINT_PTR, std::function<void()>> steps;
    return steps;
}

void CALLBACK RunIdleStep(HWND, UINT, UINT_PTR nID, DWORD) {
    KillTimer(nullptr, nID);
    auto it = IdleSteps().find(nID);
    if (it == IdleSteps().end())
        return;
    std::function<void()> step = std::move(it->second);
    IdleSteps().erase(it);
    step();
}

} // namespace

ScriptedDialogs::ScriptedDialogs(Script script, UINT nLimitMs) : m_script(std::move(script)) {
    g_pCurrent = this;
    m_pfnOldHook = CDialog::SetScriptHook(Hook);
    m_nWatchdog = SetTimer(nullptr, 0, nLimitMs, Watchdog);
}

ScriptedDialogs::~ScriptedDialogs() {
    KillTimer(nullptr, m_nWatchdog);
    CDialog::SetScriptHook(m_pfnOldHook);
    g_pCurrent = nullptr;
    for (auto& entry : IdleSteps())
        KillTimer(nullptr, entry.first);
    IdleSteps().clear();
    EXPECT_FALSE(m_bTimedOut) << "the script left a dialog open until the watchdog ended it";
}

void ScriptedDialogs::Hook(CDialog* pDlg) {
    if (g_pCurrent == nullptr)
        return;
    g_pCurrent->m_opened.push_back(pDlg->GetTemplateID());
    g_pCurrent->m_windows.push_back(pDlg->m_hWnd);
    g_pCurrent->m_script(pDlg);
}

void CALLBACK ScriptedDialogs::Watchdog(HWND, UINT, UINT_PTR nID, DWORD) {
    KillTimer(nullptr, nID);
    if (g_pCurrent == nullptr)
        return;
    g_pCurrent->m_bTimedOut = true;
    for (HWND hWnd : g_pCurrent->m_windows)
        if (IsWindow(hWnd))
            EndDialog(hWnd, IDABORT);
}

void WhenIdle(std::function<void()> step) {
    UINT_PTR nID = SetTimer(nullptr, 0, 1, RunIdleStep);
    ASSERT_NE(nID, 0u) << "SetTimer failed, error " << GetLastError();
    IdleSteps()[nID] = std::move(step);
}

void Click(HWND hDlg, int nID) {
    HWND hButton = GetDlgItem(hDlg, nID);
    ASSERT_NE(hButton, nullptr) << "the dialog has no control " << nID;
    SendMessageA(hButton, BM_CLICK, 0, 0);
}

std::optional<DWORD> StoredSpeed() {
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    LONG status =
        RegQueryValueExA(hKey, "Speed", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(hKey);
    if (status != ERROR_SUCCESS || type != REG_DWORD)
        return std::nullopt;
    return value;
}

void StoreSpeed(DWORD value) {
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &hKey, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(hKey, "Speed", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                             sizeof value),
              ERROR_SUCCESS);
    RegCloseKey(hKey);
}

void ForgetSpeed() {
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_WRITE, &hKey) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(hKey, "Speed");
    RegCloseKey(hKey);
}

} // namespace dlgtest
