// A top-level window standing in for the control panel's preview area: a class of
// its own with a grey background, which shows wherever a preview does not cover it.
#pragma once

#include "Object.h"

namespace testsupport {

HWND CreateGreyWindow(LPCSTR lpszTitle, DWORD dwStyle, const RECT& rc);

} // namespace testsupport
