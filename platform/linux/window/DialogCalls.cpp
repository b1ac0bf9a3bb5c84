// Dialogs and message boxes. This layer draws no controls: a dialog cannot be made,
// and a message box is a line on the standard error stream, answered with OK.
#include "Win32Window.h"

#include <cstdio>

INT_PTR DialogBoxParamA(HINSTANCE /*hInstance*/, LPCSTR /*lpszTemplate*/, HWND /*hWndParent*/,
                        DLGPROC /*pfnDialog*/, LPARAM /*lInitParam*/) {
    return -1;
}

BOOL EndDialog(HWND /*hDlg*/, INT_PTR /*nResult*/) {
    return FALSE;
}

int MessageBoxA(HWND /*hWnd*/, LPCSTR lpszText, LPCSTR lpszCaption, UINT /*nType*/) {
    const char* pszCaption = lpszCaption != nullptr && *lpszCaption != '\0' ? lpszCaption : "Error";
    std::fprintf(stderr, "%s: %s\n", pszCaption, lpszText != nullptr ? lpszText : "");
    return IDOK;
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* pInit) {
    return pInit != nullptr && pInit->dwSize == sizeof *pInit;
}
