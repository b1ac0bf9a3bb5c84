// A rectangle region; clip regions are copies of one.
#pragma once

#include "gdi/Object.h"

namespace gdi {

class DeviceContext;

class Region : public Object {
public:
    explicit Region(const RECT& rect) : Object(OBJ_REGION), m_rect(rect) {}

    static bool IsOfType(int nType) { return nType == OBJ_REGION; }

    const RECT& Rect() const { return m_rect; }
    void SetRect(const RECT& rect) { m_rect = rect; }

private:
    RECT m_rect;
};

// Selects a copy of the region as the context's clip region, or none for null: the
// kind of the region selected.
int SelectClip(DeviceContext& dc, const Region* pRegion);

} // namespace gdi
