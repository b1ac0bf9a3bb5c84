// Checks a cursor against the shape it should have: its size, its hot spot and, pixel by
// pixel, which pixels show.
#pragma once

#include "module/Cursor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace restest {

struct CursorShape {
    int nWidth;
    int nHeight;
    POINT hotSpot;
    std::function<bool(int x, int y)> shows;
};

// Success, or the first difference.
testing::AssertionResult HasShape(const win::Cursor& cursor, const CursorShape& shape);

} // namespace restest
