// The screen's device context, GetDC of no window, as a CDC for the time of a scope:
// the screen side of the graphics calls without the window layer.
#pragma once

#include "DC.h"

namespace testsupport {

class ScreenContext {
public:
    ScreenContext() { m_dc.Attach(GetDC(nullptr)); }
    ~ScreenContext() {
        HDC hDC = m_dc.Detach();
        if (hDC != nullptr)
            ReleaseDC(nullptr, hDC);
    }
    ScreenContext(const ScreenContext&) = delete;
    ScreenContext& operator=(const ScreenContext&) = delete;

    CDC& Dc() { return m_dc; }

private:
    CDC m_dc;
};

} // namespace testsupport
