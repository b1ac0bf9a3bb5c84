#pragma once

#include "GdiObject.h"

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    HRGN GetSafeHandle() const { return static_cast<HRGN>(m_hObject); }
};
