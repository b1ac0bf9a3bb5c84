// A pen; the constructor with arguments throws CResourceException when the pen cannot be made.
#pragma once

#include "GdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
};
