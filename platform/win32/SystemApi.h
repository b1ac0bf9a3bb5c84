// The system's interface on Windows: its own headers.
#pragma once

#include <windows.h>
#include <commctrl.h>
