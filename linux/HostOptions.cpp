#include "HostOptions.h"
#include "SpeedSetting.h"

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

} // namespace

unsigned long ParseWindowId(const std::string& text) {
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return 0;
    char* pEnd = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), &pEnd, 0);
    if (errno != 0 || *pEnd != '\0' || value > 0xFFFFFFFFull)
        return 0;
    return static_cast<unsigned long>(value);
}

HostOptions ParseHostOptions(int argc, const char* const* argv) {
    HostOptions options;
    options.arguments.push_back(argc > 0 && argv[0] != nullptr ? argv[0] : "quibel");
    std::vector<std::string> own;
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const std::string argument = argv[i];
        const std::string name = LongName(argument);
        std::string value;
        if (name == "root") {
            options.bRoot = true;
        } else if (name == "window-id") {
            if (!TakeValue(argc, argv, &i, &value) ||
                (options.nWindowId = ParseWindowId(value)) == 0) {
                options.error = "--window-id needs a window id (decimal or 0x hexadecimal), not '" +
                                value + "'";
                return options;
            }
        } else if (name == "speed") {
            int nSpeed = 0;
            if (!TakeValue(argc, argv, &i, &value) || !ParseSpeed(value, &nSpeed)) {
                options.error = "--speed needs a whole number from " +
                                std::to_string(kFastestSpeed) + " to " +
                                std::to_string(kSlowestSpeed) + ", not '" + value + "'";
                return options;
            }
            options.speed = nSpeed;
        } else if (argument.compare(0, 2, "--") == 0) {
            options.error = "unknown option '" + argument + "'";
            return options;
        } else {
            own.push_back(argument);
        }
    }
    // The host's settings show a preview with both: the window given wins.
    if (options.nWindowId != 0)
        own = {"/p", std::to_string(options.nWindowId)};
    else if (options.bRoot)
        own = {"/s"};
    options.arguments.insert(options.arguments.end(), own.begin(), own.end());
    return options;
}
