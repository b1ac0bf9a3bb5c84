#include "BenchSaverWnd.h"

#include "Stopwatch.h"

namespace {

const UINT kUnhandledMessage = WM_APP + 17;

} // namespace

LRESULT CBenchSaverWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kTimerId && m_pTickTimes != nullptr &&
        m_pStopwatch != nullptr)
        m_pTickTimes->push_back(m_pStopwatch->Now());
    return CTickSaverWnd::WindowProc(message, wParam, lParam);
}

void CBenchSaverWnd::RunComposeAndFlush() {
    ComposeRect(nullptr);
    FlushRect(nullptr);
}

void CBenchSaverWnd::RunEmptyMessage() {
    SendMessage(kUnhandledMessage, 0, 0);
}
