// An RT_GROUP_CURSOR resource: a header (reserved 0, type 2, count) and for each image of
// the cursor its size, planes, bits per pixel, byte count and RT_CURSOR id.
#pragma once

#include "Win32Types.h"

namespace resources {

// The system's cursor width (SM_CXCURSOR).
constexpr int kCursorSize = 32;

// The id of the image whose width is nearest the system's cursor size, the first of equals;
// false when the group is malformed or empty.
bool ChooseCursorImage(const BYTE* pGroup, DWORD nSize, WORD* pImageId);

} // namespace resources
