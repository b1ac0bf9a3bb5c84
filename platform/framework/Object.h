// The root of the framework's classes, and the one place the system's interface comes in:
// the build puts platform/win32 or platform/linux on the include path.
#pragma once

#include "SystemApi.h"

class CObject {
public:
    virtual ~CObject() = default;

protected:
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};
