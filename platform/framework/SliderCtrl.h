// A trackbar control.
#pragma once

#include "Wnd.h"

class CSliderCtrl : public CWnd {
public:
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    int SetLineSize(int nSize);
    int GetLineSize() const;
    int SetPageSize(int nSize);
    int GetPageSize() const;
    void SetTicFreq(int nFreq);
    void SetPos(int nPos);
    int GetPos() const;

private:
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const;
};
