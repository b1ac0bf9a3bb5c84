#include "CommandLine.h"
#include "System.h"

#include <cstdlib>
#include <string>

namespace {

// The window of the decimal number at the start of text, after white space and an
// optional sign; 0 when there are no digits. Out-of-range numbers clamp instead of
// overflowing.
HWND WindowHandleOf(const char* text) {
    return sys::WindowFromNumber(std::strtol(text, nullptr, 10));
}

} // namespace

BOOL MatchSwitch(const char* argument, const char* letter) {
    if (argument == nullptr || letter == nullptr)
        return FALSE;
    // One '-' or '/' only: "--s" names nothing.
    if (*argument == '-' || *argument == '/')
        ++argument;
    std::string rest = argument;
    // Lower-cased and then compared without regard to case: both on purpose, so that
    // the system's rules for the code page decide what matches.
    sys::CharLower(rest.data());
    std::string first = rest.substr(0, 1);
    return sys::CompareNoCase(first.c_str(), letter) == 0;
}

ModeChoice ChooseMode(int argc, char** argv) {
    if (argc <= 1)
        return {RunMode::Configuration, nullptr};
    const char* first = argv[1];
    if (MatchSwitch(first, "c"))
        return {RunMode::Configuration, nullptr};
    if (MatchSwitch(first, "p")) {
        HWND hParent = argc > 2 && argv[2] != nullptr ? WindowHandleOf(argv[2]) : nullptr;
        return {RunMode::Preview, hParent};
    }
    if (MatchSwitch(first, "s"))
        return {RunMode::FullScreen, nullptr};
    return {RunMode::None, nullptr};
}
