// Exceptions of the framework: a graphics object that cannot be made.
#pragma once

#include "Object.h"

class CException {
public:
    virtual ~CException() = default;
};

class CResourceException : public CException {};

[[noreturn]] void ThrowResourceException();
