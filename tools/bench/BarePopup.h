// A topmost popup window of the screen's size with a black background and nothing
// else, through the system's calls: what bench-empty and bench-bare show.
#pragma once

#include "SystemApi.h"

// Shows the window and runs its messages until it is closed: the quit code, or 1 when
// the window cannot be made.
int RunBarePopup(HINSTANCE hInstance, const char* pszClassName);
