#include "FrameworkTestSupport.h"

namespace fwtest {

bool LoopGuard::s_bFired = false;

void DrainQueue() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_QUIT)
            DispatchMessageA(&msg);
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD nLimitMs) {
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > nLimitMs)
            return false;
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            Sleep(1);
        }
    }
    return true;
}

LPCSTR PlainClass() {
    return CWnd::RegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, nullptr);
}

LoopGuard::LoopGuard(UINT nLimitMs) : m_nTimer(SetTimer(nullptr, 0, nLimitMs, OnTimeOut)) {
    s_bFired = false;
}

LoopGuard::~LoopGuard() {
    KillTimer(nullptr, m_nTimer);
    DrainQueue();
}

void CALLBACK LoopGuard::OnTimeOut(HWND, UINT, UINT_PTR, DWORD) {
    s_bFired = true;
    PostQuitMessage(kExitCode);
}

} // namespace fwtest
