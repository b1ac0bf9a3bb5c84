// Helpers of the framework tests: windows of a class this framework dispatches.
#pragma once

#include "Wnd.h"

namespace fwtest {

// A class name of this framework with no cursor, brush or icon.
LPCSTR PlainClass();

} // namespace fwtest
