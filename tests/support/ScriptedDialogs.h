// Drives modal dialogs from inside their own loops. Every dialog that opens while a
// ScriptedDialogs object lives is handed to its script right after initialisation,
// before the dialog is shown; steps that need the dialog on screen are put off with
// WhenIdle. A watchdog ends every dialog still open after a time limit, so that a
// script that goes wrong fails its test instead of blocking it.
#pragma once

#include "Dialog.h"

#include <functional>
#include <vector>

namespace testsupport {

using DialogScript = std::function<void(CDialog* pDlg)>;

class ScriptedDialogs {
public:
    explicit ScriptedDialogs(DialogScript script, UINT nLimitMs = 10000);
    // Fails the test when the watchdog had to end a dialog.
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Template ids of the dialogs the script was given, in opening order.
    const std::vector<UINT>& Opened() const { return m_opened; }
    // Their windows, in the same order.
    const std::vector<HWND>& Windows() const { return m_windows; }
    // Whether the watchdog had to end dialogs.
    bool TimedOut() const { return m_bTimedOut; }

private:
    static void Hook(CDialog* pDlg);
    static void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD);

    DialogScript m_script;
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

} // namespace testsupport
