#include "Wnd.h"
#include "WinApp.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

std::map<HWND, CWnd*>& PermanentMap() {
    static std::map<HWND, CWnd*> map;
    return map;
}

std::map<HWND, CWnd*>& TemporaryMap() {
    static std::map<HWND, CWnd*> map;
    return map;
}

// The object whose CreateEx is running: it takes the first message of the new window.
CWnd* g_pWndInit = nullptr;
// The message being handled, for Default().
const MSG* g_pCurrentMsg = nullptr;

} // namespace

// Written out: CWnd's handlers are the default processing that the others fall
// back on, so its table lists none of them and an unhandled message goes
// straight to the default window procedure.
const MessageTable* CWnd::GetThisMessageTable() {
    static constexpr MessageEntry entries[] = {{0, 0, 0, nullptr}};
    static constexpr MessageTable table = {&CCmdTarget::GetThisMessageTable, entries};
    return &table;
}

const MessageTable* CWnd::GetMessageTable() const {
    return GetThisMessageTable();
}

CWnd::~CWnd() {
    if (g_pWndInit == this)
        g_pWndInit = nullptr;
    Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    auto it = PermanentMap().find(hWnd);
    return it != PermanentMap().end() ? it->second : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (hWnd == nullptr)
        return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    CWnd*& pTemp = TemporaryMap()[hWnd];
    if (pTemp == nullptr) {
        pTemp = new CWnd;
        pTemp->m_hWnd = hWnd;
    }
    return pTemp;
}

void CWnd::DeleteTempMap() {
    for (auto& entry : TemporaryMap()) {
        entry.second->m_hWnd = nullptr;
        delete entry.second;
    }
    TemporaryMap().clear();
}

BOOL CWnd::Attach(HWND hWnd) {
    if (hWnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    m_hWnd = hWnd;
    PermanentMap()[hWnd] = this;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    auto it = PermanentMap().find(hWnd);
    if (it != PermanentMap().end() && it->second == this)
        PermanentMap().erase(it);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu) {
    if (m_hWnd != nullptr)
        return FALSE;
    g_pWndInit = this;
    HWND hWnd =
        ::CreateWindowExA(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                          hWndParent, nIDorHMenu, CWinApp::ResourceInstance(), nullptr);
    // The first message of a window of this framework's classes takes the object.
    bool bBound = g_pWndInit != this;
    g_pWndInit = nullptr;
    // A window refused during creation may already have deleted this object.
    if (hWnd == nullptr)
        return FALSE;
    if (!bBound) {
        // Not a class of this framework: its messages would never reach this object.
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd != nullptr && ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    const MessageEntry* pEntry = FindMessageEntry(message, 0, 0);
    if (pEntry == nullptr)
        return FALSE;
    *pResult = CallHandler(*pEntry, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
    UINT nID = LOWORD(wParam);
    UINT nCode = HIWORD(wParam);
    return OnCmdMsg(nID, nCode) || RouteCommand(nID, nCode);
}

BOOL CWnd::RouteCommand(UINT nID, UINT nCode) {
    if (!IsRoutedCommand(nID))
        return FALSE;
    CWinApp* pApp = GetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

void CWnd::PostNcDestroy() {}

LRESULT CWnd::Default() {
    if (g_pCurrentMsg == nullptr)
        return 0;
    return DefWindowProc(g_pCurrentMsg->message, g_pCurrentMsg->wParam, g_pCurrentMsg->lParam);
}

LRESULT CWnd::Dispatch(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg = {hWnd, message, wParam, lParam, 0, {0, 0}};
    const MSG* pSaved = g_pCurrentMsg;
    g_pCurrentMsg = &msg;
    LRESULT result = pWnd->WindowProc(message, wParam, lParam);
    g_pCurrentMsg = pSaved;
    if (message == WM_NCDESTROY)
        pWnd->EndOfLife();
    return result;
}

void CWnd::EndOfLife() {
    CWinApp* pApp = GetApp();
    bool bMainWnd = pApp != nullptr && pApp->m_pMainWnd == this;
    Detach();
    if (bMainWnd) {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    PostNcDestroy();
}

LRESULT CALLBACK CWnd::StandardWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd == nullptr && g_pWndInit != nullptr) {
        pWnd = g_pWndInit;
        g_pWndInit = nullptr;
        pWnd->Attach(hWnd);
    }
    if (pWnd == nullptr)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    return Dispatch(pWnd, hWnd, message, wParam, lParam);
}

LPCSTR CWnd::RegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground,
                              HICON hIcon) {
    static std::set<std::string> names;
    HINSTANCE hInstance = CWinApp::ResourceInstance();
    char name[128];
    std::snprintf(name, sizeof name, "Quibel:%p:%x:%p:%p:%p", static_cast<void*>(hInstance),
                  nClassStyle, static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
                  static_cast<void*>(hIcon));
    WNDCLASSA wc = {};
    if (!::GetClassInfoA(hInstance, name, &wc)) {
        wc.style = nClassStyle;
        wc.lpfnWndProc = StandardWndProc;
        wc.hInstance = hInstance;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.hIcon = hIcon;
        wc.lpszClassName = name;
        if (!::RegisterClassA(&wc))
            return nullptr;
    }
    return names.insert(name).first->c_str();
}

CWnd* CWnd::GetParent() const {
    // For a top-level window the system names its owner; a top-level window has no parent.
    if ((::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_CHILD) == 0)
        return nullptr;
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetDesktopWindow() {
    return FromHandle(::GetDesktopWindow());
}

CWnd* CWnd::GetActiveWindow() {
    return FromHandle(::GetActiveWindow());
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetWindowRect(RECT* pRect) const {
    ::GetWindowRect(m_hWnd, pRect);
}

void CWnd::GetClientRect(RECT* pRect) const {
    ::GetClientRect(m_hWnd, pRect);
}

void CWnd::ScreenToClient(POINT* pPoint) const {
    ::ScreenToClient(m_hWnd, pPoint);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, nullptr);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return ::KillTimer(m_hWnd, nIDEvent);
}

void CWnd::InvalidateRect(const RECT* pRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, pRect, bErase);
}

void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

int CWnd::OnCreate(LPCREATESTRUCT /*lpCreateStruct*/) {
    return static_cast<int>(Default());
}

void CWnd::OnPaint() {
    Default();
}

void CWnd::OnTimer(UINT_PTR /*nIDEvent*/) {
    Default();
}

void CWnd::OnDestroy() {
    Default();
}

void CWnd::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {
    Default();
}

BOOL CWnd::OnQueryNewPalette() {
    return static_cast<BOOL>(Default());
}

void CWnd::OnPaletteChanged(CWnd* /*pFocusWnd*/) {
    Default();
}
