// The system's interface in the native build: the types, constants and structures of
// the documented interface, and our own graphics layer behind its calls.
#pragma once

#include "Win32Types.h"
#include "Win32Gdi.h"
#include "Win32Window.h"
#include "gdi/Gdi.h"
