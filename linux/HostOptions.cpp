#include "HostOptions.h"
#include "ProductInfo.h"
#include "SpeedSetting.h"
#include "xbackend/WindowId.h"

#include <cerrno>
#include <cstdlib>

namespace {

// The option's name without its one or two leading dashes, or empty for anything else.
std::string LongName(const std::string& argument) {
    if (argument.size() > 2 && argument.compare(0, 2, "--") == 0)
        return argument.substr(2);
    if (argument.size() > 1 && argument[0] == '-')
        return argument.substr(1);
    return std::string();
}

bool ParseSpeed(const std::string& text, int* pSpeed) {
    if (text.empty())
        return false;
    char* pEnd = nullptr;
    errno = 0;
    long value = std::strtol(text.c_str(), &pEnd, 10);
    if (errno != 0 || *pEnd != '\0' || value < kFastestSpeed || value > kSlowestSpeed)
        return false;
    *pSpeed = static_cast<int>(value);
    return true;
}

// Takes the value after an option; false when there is none.
bool TakeValue(int argc, const char* const* argv, int* pIndex, std::string* pValue) {
    if (*pIndex + 1 >= argc || argv[*pIndex + 1] == nullptr)
        return false;
    *pValue = argv[++*pIndex];
    return true;
}

const char kProgramName[] = "quibel";

std::string OptionColumn(const HostOptionHelp& option) {
    std::string column = std::string("  ") + option.pszName;
    if (*option.pszValue != '\0')
        column += std::string(" ") + option.pszValue;
    column.resize(20, ' ');
    return column;
}

// The host's options that take no value; false when NAME is none of them.
bool TakeFlag(const std::string& name, HostOptions* pOptions) {
    if (name == "help" || name == "h") {
        pOptions->request = HostRequest::Usage;
    } else if (name == "version") {
        pOptions->request = HostRequest::Version;
    } else if (name == "root") {
        pOptions->bRoot = true;
        pOptions->bTryOutWindow = false;
    } else if (name == "window") {
        pOptions->bTryOutWindow = true;
        pOptions->bRoot = false;
    } else {
        return false;
    }
    return true;
}

// The host's options that take the next argument as their value; false when NAME is
// none of them. A value missing or refused sets the error.
bool TakeValued(const std::string& name, int argc, const char* const* argv, int* pIndex,
                HostOptions* pOptions) {
    if (name != "display" && name != "window-id" && name != "speed")
        return false;
    std::string value;
    const bool bHasValue = TakeValue(argc, argv, pIndex, &value);
    int nSpeed = 0;
    if (name == "display") {
        if (!bHasValue || value.empty())
            pOptions->error = "--display needs the name of an X display, such as :0";
        else
            pOptions->display = value;
    } else if (name == "window-id") {
        if (!bHasValue || (pOptions->nWindowId = x11::ParseWindowId(value)) == 0)
            pOptions->error =
                "--window-id needs a window id (decimal or 0x hexadecimal), not '" + value + "'";
    } else if (!bHasValue || !ParseSpeed(value, &nSpeed)) {
        pOptions->error = "--speed needs a whole number from " + std::to_string(kFastestSpeed) +
                          " to " + std::to_string(kSlowestSpeed) + ", not '" + value + "'";
    } else {
        pOptions->speed = nSpeed;
    }
    return true;
}

} // namespace

const std::vector<HostOptionHelp>& HostOptionList() {
    static const std::string speed = "milliseconds between steps, " +
                                     std::to_string(kFastestSpeed) + " (fast) to " +
                                     std::to_string(kSlowestSpeed) + " (slow), default " +
                                     std::to_string(kDefaultSpeed) + "; /c stores it";
    static const std::vector<HostOptionHelp> list = {
        {"--root", "", "full screen in XScreenSaver's window (XSCREENSAVER_WINDOW), else the root"},
        {"--window-id", "ID", "in the X window ID (decimal, or hexadecimal after 0x), a preview"},
        {"--window", "", "in a window of its own, to try it out; closing it ends the program"},
        {"--display", "NAME", "on the X display NAME instead of $DISPLAY"},
        {"--speed", "N", speed.c_str()},
        {"--help", "", "print this and end (also -h)"},
        {"--version", "", "print the version and end"},
    };
    return list;
}

std::string UsageLine() {
    return std::string("usage: ") + kProgramName +
           " [--root | --window-id ID | --window] [--display NAME] [--speed N]";
}

std::string Usage(const std::string& settingsFile) {
    const std::string indent = "       " + std::string(kProgramName);
    std::string text = UsageLine() + "\n" + indent + " --help | --version\n" + indent +
                       " /s | /p ID | /c\n\n"
                       "A cube turning and drifting over a black screen, a display mode of "
                       "XScreenSaver.\n\nOptions, with one leading dash or two:\n";
    for (const HostOptionHelp& option : HostOptionList())
        text += OptionColumn(option) + option.pszMeaning + "\n";
    text += "\nThe switches of the Windows screen saver, with / or -:\n"
            "  /s                full screen in a window of its own, ended by a key or the mouse\n"
            "  /p ID             a preview in the X window ID\n"
            "  /c                say where the settings are (also with no argument)\n"
            "\nThe settings file: " +
            (settingsFile.empty() ? std::string("none (no home folder)") : settingsFile) +
            "\n\nTo run it from XScreenSaver, add this line to the programs: list in "
            "~/.xscreensaver:\n  " +
            kProgramName + " --root  \\n\\\n";
    return text;
}

std::string VersionLine() {
    return std::string(kProgramName) + " " + std::to_string(QUIBEL_VERSION_MAJOR) + "." +
           std::to_string(QUIBEL_VERSION_MINOR) + "." + std::to_string(QUIBEL_VERSION_PATCH);
}

HostOptions ParseHostOptions(int argc, const char* const* argv) {
    HostOptions options;
    options.arguments.push_back(argc > 0 && argv[0] != nullptr ? argv[0] : "quibel");
    std::vector<std::string> own;
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const std::string argument = argv[i];
        const std::string name = LongName(argument);
        if (TakeFlag(name, &options) || TakeValued(name, argc, argv, &i, &options)) {
            // --help and --version answer at once; an error stops the reading.
            if (options.request != HostRequest::Run || !options.error.empty())
                return options;
        } else if (argument.compare(0, 2, "--") == 0) {
            options.error = "unknown option '" + argument + "'";
            return options;
        } else {
            own.push_back(argument);
        }
    }
    // The host's settings show a preview with both: the window given wins.
    if (options.nWindowId != 0) {
        own = {"/p", std::to_string(options.nWindowId)};
        options.bTryOutWindow = false;
    } else if (options.bRoot || options.bTryOutWindow) {
        own = {"/s"};
    }
    options.arguments.insert(options.arguments.end(), own.begin(), own.end());
    return options;
}
