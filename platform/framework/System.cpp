#include "System.h"
#include "WinApp.h"

#include <filesystem>
#include <system_error>

namespace sys {

HCURSOR LoadCursorResource(UINT nID) {
    return ::LoadCursorA(CWinApp::ResourceInstance(), MAKEINTRESOURCEA(nID));
}

const BYTE* FindResourceBytes(LPCSTR lpszName, LPCSTR lpszType, DWORD* pSize) {
    HINSTANCE hInstance = CWinApp::ResourceInstance();
    HRSRC hInfo = ::FindResourceA(hInstance, lpszName, lpszType);
    if (hInfo == nullptr)
        return nullptr;
    HGLOBAL hData = ::LoadResource(hInstance, hInfo);
    if (hData == nullptr)
        return nullptr;
    *pSize = ::SizeofResource(hInstance, hInfo);
    return static_cast<const BYTE*>(::LockResource(hData));
}

std::FILE* OpenFileForReading(const char* pszPath) {
    std::error_code error;
    if (std::filesystem::is_directory(pszPath, error))
        return nullptr;
    return std::fopen(pszPath, "rb");
}

} // namespace sys
