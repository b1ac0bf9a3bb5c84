// The application object: reads the command line once at start-up and runs the
// settings dialog, a preview inside the given window or the full-screen display.
#pragma once

#include "WinApp.h"

class CWnd;

class CSaverApp : public CWinApp {
public:
    CSaverApp() = default;

    // Always TRUE; a mode that makes no window ends the program at once.
    BOOL InitInstance() override;

    // Runs the settings dialog with the stored speed and stores the result on OK.
    void RunSettingsDialog(CWnd* pParent);
    // Where there are no dialogs: says on the standard output the Speed in effect and
    // where it came from, where the setting lives and how to change it.
    void DescribeSettings();
    // The About command, which the settings dialog posts: runs the About box.
    void ShowAboutBox();

    DECLARE_MESSAGE_TABLE()
};
