// The application object: start-up, message loop, main window, title, settings
// and the message box.
#pragma once

#include "CmdTarget.h"

#include <string>

class CWnd;

// Replaces the system's message box; gets the text, caption and type, returns the answer.
typedef int (*MessageBoxHook)(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);

class CWinApp : public CCmdTarget {
public:
    // Becomes the current application object. Without a name the title comes from
    // string IDS_APP_TITLE, else from the program file's name.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    std::string m_strAppName;
    std::string m_strRegistryKey;
    int m_argc = 0;
    char** m_argv = nullptr;

    // Takes the instance, the title and the command line's arguments.
    void InitApplication(HINSTANCE hInstance, int argc, char** argv);
    // The start-up hook, called once.
    virtual BOOL InitInstance();
    // The message loop; returns the quit message's code. Ends at once with 0 when there
    // is no main window, or its window does not exist.
    virtual int Run();
    virtual int ExitInstance();

    // Dialog controls in the three-dimensional look, which the system always gives.
    BOOL Enable3dControls() { return TRUE; }
    void SetRegistryKey(LPCSTR lpszRegistryKey);
    // The per-user integer under HKEY_CURRENT_USER\Software\<key>\<title>\<section>;
    // a read creates the key.
    int GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    // The registry path of a section, from below HKEY_CURRENT_USER.
    std::string GetSectionPath(LPCSTR lpszSection) const;

    int DoMessageBox(LPCSTR lpszText, UINT nType);
    static MessageBoxHook SetMessageBoxHook(MessageBoxHook pfnHook);

    // The module that holds the program's resources.
    static HINSTANCE ResourceInstance();
};

// The current application object, or null.
CWinApp* GetApp();

// The application's message box: the text, an OK button, an exclamation icon, the title.
int AppMessageBox(LPCSTR lpszText);

// The body of the program: start-up, then the message loop; returns the exit code.
int RunApplication(HINSTANCE hInstance, int argc, char** argv);
