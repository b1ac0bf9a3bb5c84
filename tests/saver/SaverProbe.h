// A saver window that counts what reaches it: paints, ticks of its timer and the
// messages that end in the default window procedure.
#pragma once

#include "SaverTestSupport.h"

#include <algorithm>
#include <vector>

namespace savertest {

class ProbeSaverWnd : public CSaverWnd {
public:
    explicit ProbeSaverWnd(int nMoveMode = 0, BOOL bReverseOnBounce = FALSE)
        : CSaverWnd(TRUE, nMoveMode, bReverseOnBounce) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PAINT)
            ++m_nPaints;
        if (message == WM_TIMER && wParam == kTimerId)
            ++m_nTicks;
        return CSaverWnd::WindowProc(message, wParam, lParam);
    }

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        m_defaulted.push_back(message);
        return CSaverWnd::DefWindowProc(message, wParam, lParam);
    }

    int Defaulted(UINT message) const {
        return static_cast<int>(std::count(m_defaulted.begin(), m_defaulted.end(), message));
    }

    int m_nPaints = 0;
    int m_nTicks = 0;
    std::vector<UINT> m_defaulted;
};

// Creates pWnd as a popup at rc, or as a visible child of hParent over rc; null
// (and the object gone) when creation fails.
inline ProbeSaverWnd* CreateSaver(ProbeSaverWnd* pWnd, const RECT& rc, HWND hParent = nullptr) {
    DWORD dwStyle = hParent != nullptr ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
    if (!pWnd->CreateSpriteWnd(0, dwStyle, rc, CWnd::FromHandle(hParent), 0, nullptr))
        return nullptr;
    return pWnd;
}

} // namespace savertest
