// The About box: the program's name and version and the maker's logo, which the
// dialog paints itself where the hidden frame control 1003 stands.
#pragma once

#include "Dialog.h"
#include "MyBitmap256.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    CMyBitmap256 m_bmpLogo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnPaint();

    DECLARE_MESSAGE_TABLE()
};
