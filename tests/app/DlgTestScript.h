// Drives modal dialogs from inside their own loops. Every dialog that opens while a
// ScriptedDialogs object lives is handed to its script right after initialisation,
// before the dialog is shown; steps that need the dialog on screen are put off with
// WhenIdle. A watchdog ends every dialog still open after a time limit, so that a
// script that goes wrong fails its test instead of blocking it.
#pragma once

#include "Dialog.h"

#include <functional>
#include <optional>
#include <vector>

namespace dlgtest {

using Script = std::function<void(CDialog* pDlg)>;

class ScriptedDialogs {
public:
    explicit ScriptedDialogs(Script script, UINT nLimitMs = 10000);
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Template ids of the dialogs the script was given, in opening order.
    const std::vector<UINT>& Opened() const { return m_opened; }
    // Whether the watchdog had to end dialogs.
    bool TimedOut() const { return m_bTimedOut; }

private:
    static void Hook(CDialog* pDlg);
    static void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD);

    Script m_script;
    std::vector<UINT> m_opened;
    std::vector<HWND> m_windows;
    bool m_bTimedOut = false;
    UINT_PTR m_nWatchdog = 0;
    DialogScriptHook m_pfnOldHook = nullptr;
};

// Runs step once the current message loop has nothing else to do: after the
// dialogs have been shown and painted.
void WhenIdle(std::function<void()> step);
// Presses a button of a dialog as a mouse click would.
void Click(HWND hDlg, int nID);

// The speed setting as the registry holds it under the maker's key and the
// application title; nothing when there is none.
std::optional<DWORD> StoredSpeed();
void StoreSpeed(DWORD value);
void ForgetSpeed();

} // namespace dlgtest
