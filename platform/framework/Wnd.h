// A window. Windows the program creates are dispatched through their class's
// message table; any other handle can be wrapped in a temporary object, which
// lives until the message loop is next idle.
#pragma once

#include "CmdTarget.h"
#include "SharedConstants.h"

class CWnd : public CCmdTarget {
public:
    HWND m_hWnd = nullptr;

    CWnd() = default;
    ~CWnd() override;

    // The handle of pWnd, or null when pWnd is null.
    static HWND HandleOf(const CWnd* pWnd) { return pWnd != nullptr ? pWnd->m_hWnd : nullptr; }
    // Whether hWnd names an existing window (of any process).
    static BOOL IsWindowHandle(HWND hWnd) { return ::IsWindow(hWnd); }
    // The permanent object of a handle, or else a temporary one; null for a null handle.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    static void DeleteTempMap();
    BOOL Attach(HWND hWnd);
    HWND Detach();

    // Creates the window of a class this framework registered (RegisterWndClass) and
    // binds it to this object; FALSE when the object already has a window, or for
    // any other class.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                          DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                          HMENU nIDorHMenu);
    virtual BOOL DestroyWindow();

    // Every message of the window passes here; the default dispatches through the
    // message tables and gives what they do not handle to DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Runs after the window's last message (WM_NCDESTROY), once the handle is detached.
    virtual void PostNcDestroy();
    // The default processing of the message being handled.
    LRESULT Default();

    // The parent of a child window; null for a top-level window, owned or not.
    CWnd* GetParent() const;
    static CWnd* GetDesktopWindow();
    static CWnd* GetActiveWindow();
    CWnd* GetDlgItem(int nID) const;
    void GetWindowRect(RECT* pRect) const;
    void GetClientRect(RECT* pRect) const;
    void ScreenToClient(POINT* pPoint) const;

    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse);
    BOOL KillTimer(UINT_PTR nIDEvent);
    void InvalidateRect(const RECT* pRect, BOOL bErase = TRUE);
    void UpdateWindow();
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Registers (once) a class whose windows are dispatched by this framework and
    // returns its name: the same name for the same arguments.
    static LPCSTR RegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground,
                                   HICON hIcon);

    // The system's window procedure for every window of a registered class.
    static LRESULT CALLBACK StandardWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // Handlers whose default runs the message's default processing.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* pFocusWnd);

    // Runs one message through WindowProc, keeping it for Default().
    static LRESULT Dispatch(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Detaches the handle and runs the after-last-message hook.
    void EndOfLife();

    // Routes a command no handler of this window took (a dialog's goes to its parent).
    virtual BOOL RouteCommand(UINT nID, UINT nCode);
    // Whether a command goes on past the window that got it.
    static bool IsRoutedCommand(UINT nID) {
        return nID >= ID_COMMAND_FIRST && nID <= ID_COMMAND_LAST;
    }

    DECLARE_MESSAGE_TABLE()
};
