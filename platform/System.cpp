#include "System.h"
#include "WinApp.h"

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

} // namespace sys
