// The system's own cursors, for LoadCursorA with a null instance.
#pragma once

#include "Win32Types.h"

namespace resources {

// The cursor of a standard id (IDC_*), the same each time; null for an id we do not have.
// The arrow is all there is so far.
HCURSOR StockCursor(LPCSTR lpCursorName);

} // namespace resources
