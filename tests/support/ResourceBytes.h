// A copy of a resource of this program, read with the system's resource calls.
#pragma once

#include "Object.h"

#include <vector>

namespace testsupport {

// Empty when the program holds no such resource.
std::vector<BYTE> ResourceBytes(UINT nId, LPCSTR lpszType = RT_BITMAP);

} // namespace testsupport
