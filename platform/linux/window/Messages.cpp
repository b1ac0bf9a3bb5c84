#include "window/Messages.h"
#include "window/Backend.h"
#include "window/Timers.h"

#include "gdi/MemoryEnd.h"

#include <algorithm>
#include <deque>

namespace win {

namespace {

std::deque<MSG>& Posted() {
    static auto* pPosted = new std::deque<MSG>;
    return *pPosted;
}

bool g_bQuit = false;
int g_nExitCode = 0;

bool IsMouseMessage(UINT message) {
    return message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP;
}

bool PassesRange(UINT message, UINT nMin, UINT nMax) {
    return (nMin == 0 && nMax == 0) || (message >= nMin && message <= nMax);
}

bool Passes(const MSG& msg, HWND hFilter, UINT nMin, UINT nMax) {
    return PassesWindowFilter(msg.hwnd, hFilter) && PassesRange(msg.message, nMin, nMax);
}

MSG Stamped(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return MSG{hWnd, message, wParam, lParam, GetTickCount(), TheBackend().CursorPos()};
}

bool TakePosted(MSG* pMsg, HWND hFilter, UINT nMin, UINT nMax, bool bRemove) {
    auto& posted = Posted();
    auto it = std::find_if(posted.begin(), posted.end(),
                           [&](const MSG& msg) { return Passes(msg, hFilter, nMin, nMax); });
    if (it == posted.end())
        return false;
    *pMsg = *it;
    if (bRemove)
        posted.erase(it);
    return true;
}

// The mouse's messages ask the window for its cursor as they are taken.
void AskForCursor(const MSG& msg) {
    Window* pWindow = FindWindow(msg.hwnd);
    if (pWindow != nullptr && IsMouseMessage(msg.message))
        Send(*pWindow, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd),
             static_cast<LPARAM>(HTCLIENT | (msg.message << 16)));
}

bool TakePaint(MSG* pMsg, HWND hFilter) {
    for (Window* pWindow : AllWindows()) {
        bool bWaiting = pWindow->update.right > pWindow->update.left &&
                        pWindow->update.bottom > pWindow->update.top;
        if (bWaiting && IsShown(*pWindow) && PassesWindowFilter(pWindow, hFilter)) {
            *pMsg = Stamped(pWindow, WM_PAINT, 0, 0);
            return true;
        }
    }
    return false;
}

} // namespace

void PostToQueue(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Posted().push_back(Stamped(hWnd, message, wParam, lParam));
}

void PostMouseInput(UINT message, WPARAM wParam, POINT ptScreen) {
    Window& window = WindowAt(ptScreen);
    if (window.IsDesktop())
        return;
    POINT pt = ClientOrigin(window);
    LPARAM lParam =
        static_cast<LPARAM>((static_cast<WORD>(ptScreen.x - pt.x)) |
                            (static_cast<DWORD>(static_cast<WORD>(ptScreen.y - pt.y)) << 16));
    PostToQueue(&window, message, wParam, lParam);
}

void PostKeyInput(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hTarget = GetFocus() != nullptr ? GetFocus() : GetActiveWindow();
    if (hTarget != nullptr)
        PostToQueue(hTarget, message, wParam, lParam);
}

void PostQuit(int nExitCode) {
    g_bQuit = true;
    g_nExitCode = nExitCode;
}

bool TakeMessage(MSG* pMsg, HWND hFilter, UINT nMin, UINT nMax, bool bRemove) {
    TheBackend().PollInput();
    if (TakePosted(pMsg, hFilter, nMin, nMax, bRemove)) {
        if (bRemove)
            AskForCursor(*pMsg);
        return true;
    }
    if (g_bQuit) {
        *pMsg = Stamped(nullptr, WM_QUIT, static_cast<WPARAM>(g_nExitCode), 0);
        if (bRemove)
            g_bQuit = false;
        return true;
    }
    if (PassesRange(WM_PAINT, nMin, nMax) && TakePaint(pMsg, hFilter))
        return true;
    return PassesRange(WM_TIMER, nMin, nMax) && TakeTimerMessage(pMsg, hFilter, bRemove);
}

void WaitForMessage(DWORD nMilliseconds) {
    TheBackend().WaitForInput(std::min(nMilliseconds, MillisecondsToNextTimer()));
}

void ForgetMessagesOf(HWND hWnd) {
    auto& posted = Posted();
    posted.erase(std::remove_if(posted.begin(), posted.end(),
                                [hWnd](const MSG& msg) { return msg.hwnd == hWnd; }),
                 posted.end());
    KillTimersOf(hWnd);
}

LRESULT Send(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    return gdi::EndingOnLackOfMemory([&]() {
        if (window.pfnWndProc == nullptr)
            return DefWindowProcA(&window, message, wParam, lParam);
        return window.pfnWndProc(&window, message, wParam, lParam);
    });
}

} // namespace win

using namespace win;

LRESULT SendMessageA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* pWindow = FindWindow(hWnd);
    return pWindow != nullptr ? Send(*pWindow, message, wParam, lParam) : 0;
}

BOOL PostMessageA(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hWnd != nullptr && FindWindow(hWnd) == nullptr)
        return FALSE;
    PostToQueue(hWnd, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int nExitCode) {
    PostQuit(nExitCode);
}

BOOL GetMessageA(LPMSG pMsg, HWND hWnd, UINT nFilterMin, UINT nFilterMax) {
    if (pMsg == nullptr ||
        (hWnd != nullptr && hWnd != reinterpret_cast<HWND>(-1) && FindWindow(hWnd) == nullptr))
        return -1;
    while (!TakeMessage(pMsg, hWnd, nFilterMin, nFilterMax, true))
        WaitForMessage(INFINITE);
    return pMsg->message != WM_QUIT;
}

BOOL PeekMessageA(LPMSG pMsg, HWND hWnd, UINT nFilterMin, UINT nFilterMax, UINT nRemove) {
    if (pMsg == nullptr)
        return FALSE;
    return TakeMessage(pMsg, hWnd, nFilterMin, nFilterMax, (nRemove & PM_REMOVE) != 0);
}

BOOL WaitMessage() {
    MSG msg;
    while (!TakeMessage(&msg, nullptr, 0, 0, false))
        WaitForMessage(INFINITE);
    return TRUE;
}

// Without handles to wait for: returns WAIT_OBJECT_0 once a message is there, or
// WAIT_TIMEOUT after the time given.
DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* /*pHandles*/, BOOL /*bWaitAll*/,
                                DWORD dwMilliseconds, DWORD /*dwWakeMask*/) {
    if (nCount != 0)
        return WAIT_FAILED;
    const DWORD dwStart = GetTickCount();
    MSG msg;
    for (;;) {
        if (TakeMessage(&msg, nullptr, 0, 0, false))
            return WAIT_OBJECT_0;
        DWORD dwElapsed = GetTickCount() - dwStart;
        if (dwMilliseconds != INFINITE && dwElapsed >= dwMilliseconds)
            return WAIT_TIMEOUT;
        WaitForMessage(dwMilliseconds == INFINITE ? INFINITE : dwMilliseconds - dwElapsed);
    }
}

// Keys are not turned into characters: nothing of the program reads them.
BOOL TranslateMessage(const MSG* /*pMsg*/) {
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* pMsg) {
    if (pMsg == nullptr)
        return 0;
    if (pMsg->message == WM_TIMER && pMsg->lParam != 0) {
        gdi::EndingOnLackOfMemory([pMsg]() {
            reinterpret_cast<TIMERPROC>(pMsg->lParam)(pMsg->hwnd, WM_TIMER, pMsg->wParam,
                                                      GetTickCount());
        });
        return 0;
    }
    Window* pWindow = FindWindow(pMsg->hwnd);
    if (pWindow == nullptr || pWindow->IsDesktop())
        return 0;
    return Send(*pWindow, pMsg->message, pMsg->wParam, pMsg->lParam);
}

LRESULT CallWindowProcA(WNDPROC pfnProc, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return pfnProc != nullptr ? pfnProc(hWnd, message, wParam, lParam) : 0;
}
