// The options a screen-saver host on this system gives a display mode, beside the
// program's own switches: --root (draw full screen into the window the host gives),
// --window-id ID (draw into that window, as a preview does), --window (draw into a
// window of the program's own to try it out), --display NAME (that X display instead
// of $DISPLAY), --speed N (this run's Speed; stored, with the settings' switch), --help
// and --version. One leading dash or two, as the host's modes take them. With --root and
// --window-id both (the host's settings preview) the window wins; of --root and --window
// the last one counts.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class HostRequest {
    Run,
    Usage,   // --help: the usage on stdout, nothing runs
    Version, // --version: the version on stdout, nothing runs
};

struct HostOptions {
    // The command line the program's own rules then read: argv[0] first.
    std::vector<std::string> arguments;
    HostRequest request = HostRequest::Run;
    bool bRoot = false;
    bool bTryOutWindow = false;
    unsigned long nWindowId = 0;
    std::optional<int> speed;
    // The X display named; empty for $DISPLAY.
    std::string display;
    // One line when the options cannot be used; nothing runs then.
    std::string error;
};

HostOptions ParseHostOptions(int argc, const char* const* argv);

// One of the host's options as the usage lists it.
struct HostOptionHelp {
    const char* pszName;  // with its two dashes
    const char* pszValue; // the value's placeholder, or empty
    const char* pszMeaning;
};

// Every host option the program takes, in the order the usage lists them.
const std::vector<HostOptionHelp>& HostOptionList();

// The one line that sums up the command line, for stderr after a refused option.
std::string UsageLine();
// The whole usage for --help: the modes and options, where the settings file is, and the
// line that runs the program from the host's list of display modes.
std::string Usage(const std::string& settingsFile);
// "quibel 1.1.0" for --version.
std::string VersionLine();
