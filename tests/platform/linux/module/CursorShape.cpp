#include "CursorShape.h"

namespace restest {

testing::AssertionResult HasShape(const win::Cursor& cursor, const CursorShape& shape) {
    if (cursor.Width() != shape.nWidth || cursor.Height() != shape.nHeight)
        return testing::AssertionFailure()
               << "size " << cursor.Width() << " x " << cursor.Height() << ", expected "
               << shape.nWidth << " x " << shape.nHeight;
    POINT hot = cursor.HotSpot();
    if (hot.x != shape.hotSpot.x || hot.y != shape.hotSpot.y)
        return testing::AssertionFailure()
               << "hot spot (" << hot.x << ", " << hot.y << "), expected (" << shape.hotSpot.x
               << ", " << shape.hotSpot.y << ")";
    for (int y = 0; y < shape.nHeight; ++y)
        for (int x = 0; x < shape.nWidth; ++x)
            if (cursor.Shows(x, y) != shape.shows(x, y))
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") "
                       << (cursor.Shows(x, y) ? "shows" : "does not show");
    if (cursor.Shows(-1, 0) || cursor.Shows(0, -1) || cursor.Shows(shape.nWidth, 0) ||
        cursor.Shows(0, shape.nHeight))
        return testing::AssertionFailure() << "a pixel outside the cursor shows";
    return testing::AssertionSuccess();
}

} // namespace restest
