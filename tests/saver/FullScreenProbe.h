// A full-screen window that records which messages its window procedure passes on
// to the inherited one, and what reaches the default window procedure. The record
// outlives the window, which deletes itself.
#pragma once

#include "FullScreenSaverWnd.h"
#include "SaverTestSupport.h"

#include <algorithm>
#include <vector>

namespace savertest {

struct ProcRecord {
    std::vector<UINT> passedOn;  // reached the message tables
    std::vector<UINT> defaulted; // reached the default window procedure
    bool bSetCursorDefaulted = false;
    HCURSOR hCursorAtSetCursorDefault = nullptr; // the cursor when WM_SETCURSOR got there
    bool bDestroyHandled = false;
    BOOL bTimerLeftAfterDestroy = TRUE; // whether the timer still existed after WM_DESTROY
    int nDestroyed = 0;                 // objects deleted

    int PassedOn(UINT message) const {
        return static_cast<int>(std::count(passedOn.begin(), passedOn.end(), message));
    }
    int Defaulted(UINT message) const {
        return static_cast<int>(std::count(defaulted.begin(), defaulted.end(), message));
    }
};

inline ProcRecord& Record() {
    static ProcRecord record;
    return record;
}

class ProbeFullScreenWnd : public CFullScreenSaverWnd {
public:
    ~ProbeFullScreenWnd() override { ++Record().nDestroyed; }

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        Record().passedOn.push_back(message);
        BOOL bHandled = CFullScreenSaverWnd::OnWndMsg(message, wParam, lParam, pResult);
        if (message == WM_DESTROY) {
            Record().bDestroyHandled = true;
            Record().bTimerLeftAfterDestroy = ::KillTimer(m_hWnd, kTimerId);
        }
        return bHandled;
    }

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        Record().defaulted.push_back(message);
        if (message == WM_SETCURSOR) {
            Record().bSetCursorDefaulted = true;
            Record().hCursorAtSetCursorDefault = ::GetCursor();
        }
        return CFullScreenSaverWnd::DefWindowProc(message, wParam, lParam);
    }

    static BOOL CursorKnown() { return s_bCursorKnown; }
    static POINT CursorStart() { return s_ptCursorStart; }
};

// Where the cursor is.
inline POINT CursorPos() {
    POINT pt = {-1, -1};
    GetCursorPos(&pt);
    return pt;
}

} // namespace savertest
