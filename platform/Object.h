// The root of the framework's classes, and the one place the system's headers come in.
#pragma once

#include <windows.h>
#include <commctrl.h>

class CObject {
public:
    virtual ~CObject() = default;

protected:
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};
