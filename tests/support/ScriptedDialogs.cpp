#include "ScriptedDialogs.h"

#include "MessagePump.h"

#include <gtest/gtest.h>

#include <map>

namespace testsupport {

namespace {

ScriptedDialogs* g_pCurrent = nullptr;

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

ScriptedDialogs::ScriptedDialogs(DialogScript script, UINT nLimitMs) : m_script(std::move(script)) {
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
    DispatchWaiting();
    EXPECT_FALSE(m_bTimedOut) << "the script left a dialog open until the watchdog ended it";
}

void ScriptedDialogs::Hook(CDialog* pDlg) {
    if (g_pCurrent == nullptr)
        return;
    g_pCurrent->m_opened.push_back(pDlg->GetTemplateID());
    g_pCurrent->m_windows.push_back(pDlg->m_hWnd);
    if (g_pCurrent->m_script)
        g_pCurrent->m_script(pDlg);
}

// The innermost dialog first: an outer one ends only once its nested loop has. The
// watchdog keeps running, for dialogs opened after it fired.
void CALLBACK ScriptedDialogs::Watchdog(HWND, UINT, UINT_PTR, DWORD) {
    if (g_pCurrent == nullptr)
        return;
    for (auto it = g_pCurrent->m_windows.rbegin(); it != g_pCurrent->m_windows.rend(); ++it) {
        if (IsWindow(*it)) {
            g_pCurrent->m_bTimedOut = true;
            EndDialog(*it, IDABORT);
        }
    }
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

} // namespace testsupport
