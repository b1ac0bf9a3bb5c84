#include "Dialog.h"
#include "WinApp.h"

namespace {

DialogScriptHook g_pfnScriptHook = nullptr;
// Posted to a new dialog so that its script runs inside the modal loop.
const UINT kRunScript = WM_APP + 0x3A1;

// Messages whose result the dialog procedure returns itself instead of storing it.
bool ReturnsResultDirectly(UINT message) {
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return true;
    default:
        return false;
    }
}

} // namespace

BEGIN_MESSAGE_TABLE(CDialog, CWnd)
ON_COMMAND_ID(IDOK, OnOK)
ON_COMMAND_ID(IDCANCEL, OnCancel)
END_MESSAGE_TABLE()

void ExchangeControl(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    CDialog* pDlg = pDX->m_pDlg;
    if (rControl.m_hWnd == nullptr && rControl.Attach(::GetDlgItem(pDlg->m_hWnd, nIDC)))
        pDlg->m_boundControls.push_back(&rControl);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

DialogScriptHook CDialog::SetScriptHook(DialogScriptHook pfnHook) {
    DialogScriptHook pfnOld = g_pfnScriptHook;
    g_pfnScriptHook = pfnHook;
    return pfnOld;
}

INT_PTR CDialog::DoModal() {
    if (m_hWnd != nullptr)
        return -1;
    HWND hOwner = HandleOf(m_pParentWnd);
    if (hOwner == nullptr) {
        CWinApp* pApp = GetApp();
        hOwner = pApp != nullptr ? HandleOf(pApp->m_pMainWnd) : nullptr;
        if (hOwner == nullptr)
            hOwner = ::GetActiveWindow();
    }
    INT_PTR result = ::DialogBoxParamA(CWinApp::ResourceInstance(), MAKEINTRESOURCEA(m_nIDTemplate),
                                       hOwner, DialogProc, reinterpret_cast<LPARAM>(this));
    Detach();
    return result;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::EndDialog(int nResult) {
    ::EndDialog(m_hWnd, nResult);
}

void CDialog::OnOK() {
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

LRESULT CDialog::DefWindowProc(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_bDefaultRequested = true;
    return 0;
}

BOOL CDialog::RouteCommand(UINT nID, UINT nCode) {
    if (!IsRoutedCommand(nID))
        return FALSE;
    CWnd* pParent = m_pParentWnd != nullptr ? m_pParentWnd : FromHandle(::GetParent(m_hWnd));
    if (pParent != nullptr && pParent->OnCmdMsg(nID, nCode))
        return TRUE;
    return CWnd::RouteCommand(nID, nCode);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CDialog* pDlg = static_cast<CDialog*>(FromHandlePermanent(hWnd));
    if (pDlg == nullptr) {
        if (message != WM_INITDIALOG)
            return FALSE;
        pDlg = reinterpret_cast<CDialog*>(lParam);
        pDlg->Attach(hWnd);
    }
    return pDlg->HandleMessage(message, wParam, lParam);
}

INT_PTR CDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        BOOL focusDefault = OnInitDialog();
        if (g_pfnScriptHook != nullptr)
            PostMessage(kRunScript);
        return focusDefault;
    }
    if (message == kRunScript) {
        if (g_pfnScriptHook != nullptr)
            g_pfnScriptHook(this);
        return TRUE;
    }
    HWND hWnd = m_hWnd;
    if (message == WM_NCDESTROY)
        ReleaseBoundControls();
    bool bOuterRequest = m_bDefaultRequested;
    m_bDefaultRequested = false;
    LRESULT result = Dispatch(this, hWnd, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        return FALSE; // the object may be gone
    bool bDefault = m_bDefaultRequested;
    m_bDefaultRequested = bOuterRequest;
    if (bDefault)
        return FALSE;
    if (ReturnsResultDirectly(message))
        return static_cast<INT_PTR>(result);
    ::SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}

void CDialog::ReleaseBoundControls() {
    for (CWnd* pControl : m_boundControls)
        pControl->Detach();
    m_boundControls.clear();
}
