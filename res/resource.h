// Identifiers of the program's resources, shared by the resource script and the code.
#pragma once

// By its path from here, so that the resource compiler finds it without the
// framework's include path.
#include "../platform/framework/SharedConstants.h"

#define IDS_DISPLAY_NAME 1
#define IDD_ABOUTBOX 100
#define IDI_QUIBEL 128
#define IDD_SETTINGS 130
#define IDB_FRAMES_FULL 131
#define IDC_INVISIBLE 132
#define IDB_FRAMES_PREVIEW 133
#define IDB_LOGO 135

#define IDC_SLIDER_SPEED 1001
#define IDC_BUTTON_ABOUT 1002
#define IDC_LOGO_FRAME 1003

#define ID_APP_ABOUT 57664
