#include "MessagePump.h"

#include "Wnd.h"

namespace testsupport {

namespace {

const int kMostDispatched = 1000;

// Dispatches one waiting message; false when there is none. WM_QUIT is dropped.
bool DispatchOne(MSG& msg) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (msg.message != WM_QUIT) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

} // namespace

bool LoopLimit::s_bFired = false;

void DispatchWaiting() {
    MSG msg;
    for (int i = 0; i < kMostDispatched && DispatchOne(msg); ++i) {
    }
    CWnd::DeleteTempMap();
}

int PumpFor(DWORD nMilliseconds, const std::function<bool(const MSG&)>& counted) {
    int nCounted = 0;
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (DispatchOne(msg))
            nCounted += counted && counted(msg) ? 1 : 0;
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= nMilliseconds)
            break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, nMilliseconds - elapsed, QS_ALLINPUT);
    }
    CWnd::DeleteTempMap();
    return nCounted;
}

bool PumpUntil(const std::function<bool()>& done, DWORD nLimitMs) {
    DWORD start = GetTickCount();
    while (!done()) {
        DWORD elapsed = GetTickCount() - start;
        if (elapsed > nLimitMs)
            break;
        MSG msg;
        if (!DispatchOne(msg))
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
    CWnd::DeleteTempMap();
    return done();
}

int TakeMessages(HWND hWnd, UINT message) {
    int nCount = 0;
    MSG msg;
    while (PeekMessageA(&msg, hWnd, message, message, PM_REMOVE))
        ++nCount;
    return nCount;
}

bool TakeQuitMessage(WPARAM* pExitCode) {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        return false;
    if (pExitCode != nullptr)
        *pExitCode = msg.wParam;
    return true;
}

LoopLimit::LoopLimit(UINT nLimitMs) : m_nTimer(SetTimer(nullptr, 0, nLimitMs, OnTimeOut)) {
    s_bFired = false;
}

LoopLimit::~LoopLimit() {
    KillTimer(nullptr, m_nTimer);
    DispatchWaiting();
}

void CALLBACK LoopLimit::OnTimeOut(HWND, UINT, UINT_PTR nID, DWORD) {
    KillTimer(nullptr, nID);
    s_bFired = true;
    PostQuitMessage(kExitCode);
}

} // namespace testsupport
