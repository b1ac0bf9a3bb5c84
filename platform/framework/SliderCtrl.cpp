#include "SliderCtrl.h"

LRESULT CSliderCtrl::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) {
    Send(TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), nMin);
}

void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) {
    Send(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax);
}

int CSliderCtrl::GetRangeMin() const {
    return static_cast<int>(Send(TBM_GETRANGEMIN, 0, 0));
}

int CSliderCtrl::GetRangeMax() const {
    return static_cast<int>(Send(TBM_GETRANGEMAX, 0, 0));
}

int CSliderCtrl::SetLineSize(int nSize) {
    return static_cast<int>(Send(TBM_SETLINESIZE, 0, nSize));
}

int CSliderCtrl::GetLineSize() const {
    return static_cast<int>(Send(TBM_GETLINESIZE, 0, 0));
}

int CSliderCtrl::SetPageSize(int nSize) {
    return static_cast<int>(Send(TBM_SETPAGESIZE, 0, nSize));
}

int CSliderCtrl::GetPageSize() const {
    return static_cast<int>(Send(TBM_GETPAGESIZE, 0, 0));
}

void CSliderCtrl::SetTicFreq(int nFreq) {
    Send(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq), 0);
}

void CSliderCtrl::SetPos(int nPos) {
    Send(TBM_SETPOS, TRUE, nPos);
}

int CSliderCtrl::GetPos() const {
    return static_cast<int>(Send(TBM_GETPOS, 0, 0));
}
