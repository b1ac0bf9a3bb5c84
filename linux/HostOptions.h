// The options a screen-saver host on this system gives a display mode, beside the
// program's own switches: --root (draw full screen into the window the host gives),
// --window-id ID (draw into that window, as a preview does), --speed N (this run's
// Speed). One leading dash or two, as the host's modes take them. With --root and
// --window-id both (the host's settings preview) the window wins.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct HostOptions {
    // The command line the program's own rules then read: argv[0] first.
    std::vector<std::string> arguments;
    bool bRoot = false;
    unsigned long nWindowId = 0;
    std::optional<int> speed;
    // One line when the options cannot be used; nothing runs then.
    std::string error;
};

HostOptions ParseHostOptions(int argc, const char* const* argv);

// A window id as the host writes it: decimal, or hexadecimal after 0x; 0 when the text
// is not one.
unsigned long ParseWindowId(const std::string& text);
