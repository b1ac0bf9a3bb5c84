// The system's interface in the native build: the types, constants and structures of
// the documented interface, our own graphics layer behind its calls, our per-user
// settings store behind the registry's and the resources built into the program.
#pragma once

#include "Win32Types.h"
#include "Win32Gdi.h"
#include "Win32Window.h"
#include "Win32Module.h"
#include "Win32Registry.h"
#include "gdi/Gdi.h"
