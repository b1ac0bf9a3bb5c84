// A modal dialog from a dialog template resource. Unhandled commands go to the
// dialog's parent, then to the application.
#pragma once

#include "Wnd.h"

#include <vector>

class CDialog;

// Data exchange between a dialog and its members.
class CDataExchange {
public:
    CDataExchange(CDialog* pDlg, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlg(pDlg) {}

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlg;
};

// Binds a member window to a dialog control on the first exchange of a run; the
// binding ends with the dialog's window.
void ExchangeControl(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Called in the modal loop once a dialog has been initialised, to drive it.
typedef void (*DialogScriptHook)(CDialog* pDlg);

class CDialog : public CWnd {
public:
    CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // IDOK or IDCANCEL as the dialog ended, or -1 when it cannot be created.
    virtual INT_PTR DoModal();
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    void EndDialog(int nResult);

    UINT GetTemplateID() const { return m_nIDTemplate; }

    static DialogScriptHook SetScriptHook(DialogScriptHook pfnHook);

    // Asks for the dialog manager's default processing, which follows once the
    // handler returns; the message's result is then the dialog manager's.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void OnOK();
    virtual void OnCancel();

    DECLARE_MESSAGE_TABLE()

    BOOL RouteCommand(UINT nID, UINT nCode) override;

private:
    friend void ExchangeControl(CDataExchange* pDX, int nIDC, CWnd& rControl);

    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void ReleaseBoundControls();

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    // Set when the message being handled asked for default processing.
    bool m_bDefaultRequested = false;
    std::vector<CWnd*> m_boundControls;
};
