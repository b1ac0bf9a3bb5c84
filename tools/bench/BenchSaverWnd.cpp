#include "BenchSaverWnd.h"

#include "Stopwatch.h"

namespace {

const UINT kUnhandledMessage = WM_APP + 17;

} // namespace

LRESULT CBenchSaverWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kTimerId && m_pTickTimes != nullptr &&
        m_pStopwatch != nullptr)
        m_pTickTimes->push_back(m_pStopwatch->Now());
    return CFullScreenSaverWnd::WindowProc(message, wParam, lParam);
}

void CBenchSaverWnd::RunTick() {
    SendMessage(WM_TIMER, kTimerId, 0);
}

void CBenchSaverWnd::RunPaint() {
    InvalidateRect(nullptr, FALSE);
    UpdateWindow();
}

void CBenchSaverWnd::RunComposeAndFlush() {
    ComposeRect(nullptr);
    FlushRect(nullptr);
}

void CBenchSaverWnd::RunEmptyMessage() {
    SendMessage(kUnhandledMessage, 0, 0);
}

CSprite* CBenchSaverWnd::GetCube() const {
    if (m_sprites.GetSize() == 0)
        return nullptr;
    return static_cast<CSprite*>(m_sprites[0]);
}
