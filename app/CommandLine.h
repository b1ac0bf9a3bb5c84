// The command line the screen-saver service starts the program with: switches,
// and the run mode they select.
#pragma once

#include "Object.h"

// TRUE when the argument names the switch letter: one leading '-' or '/' is
// skipped, then only the first character counts, compared without regard to case.
// A null argument names nothing.
BOOL MatchSwitch(const char* argument, const char* letter);

enum class RunMode { Configuration, Preview, FullScreen, None };

struct ModeChoice {
    RunMode mode;
    // Preview only: the window to draw into, from the decimal second argument
    // (null when that argument is missing or holds no number).
    HWND hParent;
};

// The run mode of a command line; argv[0] is the program. No argument at all
// selects configuration. Nothing at or past argv[argc] is read.
ModeChoice ChooseMode(int argc, char** argv);
