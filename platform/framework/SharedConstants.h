// Values that the framework, the program and its resource script agree on.
// Plain #defines behind a classic guard, so that the resource compiler reads
// this file as well.
#ifndef QUIBEL_SHARED_CONSTANTS_H
#define QUIBEL_SHARED_CONSTANTS_H

// The string table entry the framework takes the application's title from.
#define IDS_APP_TITLE 57344

// A command that a window's tables do not handle is routed on (from a dialog
// to its parent, then to the application) only when its id lies in this range.
#define ID_COMMAND_FIRST 0x8000
#define ID_COMMAND_LAST 0xEFFF

#endif
