#include "WinApp.h"
#include "SharedConstants.h"
#include "Wnd.h"

namespace {

CWinApp* g_pApp = nullptr;
MessageBoxHook g_pfnMessageBoxHook = nullptr;

std::string ProgramFileTitle() {
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name = path;
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

void InitCommonControlClasses() {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
}

} // namespace

CWinApp* GetApp() {
    return g_pApp;
}

CWinApp::CWinApp(LPCSTR lpszAppName) {
    if (lpszAppName != nullptr)
        m_strAppName = lpszAppName;
    g_pApp = this;
}

CWinApp::~CWinApp() {
    if (g_pApp == this)
        g_pApp = nullptr;
}

HINSTANCE CWinApp::ResourceInstance() {
    return g_pApp != nullptr && g_pApp->m_hInstance != nullptr ? g_pApp->m_hInstance
                                                               : ::GetModuleHandleA(nullptr);
}

void CWinApp::InitApplication(HINSTANCE hInstance, int argc, char** argv) {
    m_hInstance = hInstance;
    m_argc = argc;
    m_argv = argv;
    if (m_strAppName.empty()) {
        char title[256] = "";
        if (::LoadStringA(hInstance, IDS_APP_TITLE, title, sizeof title) > 0)
            m_strAppName = title;
        else
            m_strAppName = ProgramFileTitle();
    }
    InitCommonControlClasses();
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    if (!::IsWindow(CWnd::HandleOf(m_pMainWnd)))
        return ExitInstance();
    MSG msg = {};
    for (;;) {
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
            CWnd::DeleteTempMap();
        BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1)
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    ExitInstance();
    return static_cast<int>(msg.wParam);
}

int CWinApp::ExitInstance() {
    CWnd::DeleteTempMap();
    return 0;
}

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey;
}

std::string CWinApp::GetSectionPath(LPCSTR lpszSection) const {
    return "Software\\" + m_strRegistryKey + "\\" + m_strAppName + "\\" + lpszSection;
}

// A read creates the section's key when it is missing, as a write does. On
// purpose: callers rely on the key existing once the setting has been read.
int CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, GetSectionPath(lpszSection).c_str(), 0, nullptr, 0,
                          KEY_READ | KEY_WRITE, nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return nDefault;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    LONG status =
        ::RegQueryValueExA(hKey, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    ::RegCloseKey(hKey);
    if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value)
        return nDefault;
    return static_cast<int>(value);
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, GetSectionPath(lpszSection).c_str(), 0, nullptr, 0,
                          KEY_WRITE, nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return FALSE;
    DWORD value = static_cast<DWORD>(nValue);
    LONG status = ::RegSetValueExA(hKey, lpszEntry, 0, REG_DWORD,
                                   reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(hKey);
    return status == ERROR_SUCCESS;
}

int CWinApp::DoMessageBox(LPCSTR lpszText, UINT nType) {
    const char* caption = m_strAppName.c_str();
    if (g_pfnMessageBoxHook != nullptr)
        return g_pfnMessageBoxHook(lpszText, caption, nType);
    return ::MessageBoxA(CWnd::HandleOf(m_pMainWnd), lpszText, caption, nType);
}

MessageBoxHook CWinApp::SetMessageBoxHook(MessageBoxHook pfnHook) {
    MessageBoxHook pfnOld = g_pfnMessageBoxHook;
    g_pfnMessageBoxHook = pfnHook;
    return pfnOld;
}

int AppMessageBox(LPCSTR lpszText) {
    const UINT type = MB_OK | MB_ICONEXCLAMATION;
    if (g_pApp != nullptr)
        return g_pApp->DoMessageBox(lpszText, type);
    if (g_pfnMessageBoxHook != nullptr)
        return g_pfnMessageBoxHook(lpszText, "", type);
    return ::MessageBoxA(nullptr, lpszText, "", type);
}

int RunApplication(HINSTANCE hInstance, int argc, char** argv) {
    CWinApp* pApp = GetApp();
    if (pApp == nullptr)
        return 0;
    pApp->InitApplication(hInstance, argc, argv);
    if (!pApp->InitInstance())
        return pApp->ExitInstance();
    return pApp->Run();
}
