#include "AboutDlg.h"
#include "WindowDC.h"
#include "resource.h"

BEGIN_MESSAGE_TABLE(CAboutDlg, CDialog)
ON_PAINT()
END_MESSAGE_TABLE()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, nullptr) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_bmpLogo.LoadFromResource(MAKEINTRESOURCEA(IDB_LOGO), FALSE);
    return TRUE;
}

void CAboutDlg::OnPaint() {
    CPaintDC dc(this);
    CWnd* pFrame = GetDlgItem(IDC_LOGO_FRAME);
    if (pFrame == nullptr)
        return;
    RECT rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    POINT ptTopLeft = {rcFrame.left, rcFrame.top};
    POINT ptBottomRight = {rcFrame.right, rcFrame.bottom};
    ScreenToClient(&ptTopLeft);
    ScreenToClient(&ptBottomRight);
    // One pixel inside the frame's top-left corner.
    m_bmpLogo.BltImage(&dc, ptTopLeft.x + 1, ptTopLeft.y + 1, m_bmpLogo.m_sizeBitmap.cx,
                       m_bmpLogo.m_sizeBitmap.cy, 0, 0, SRCCOPY);
}
