// libFuzzer target: every input is a command line, its arguments separated by NUL bytes
// (the first is argv[0]), given to ParseHostOptions; each argument is also given to
// ParseWindowId. --help and --version leave no error; a refused option leaves the request
// Run, one line that names what was refused, and nothing more read; a command line taken
// gives a window id of X's 29 bits (then "/p ID" and no window of its own), a Speed in
// its range, a display named on it, and the program's own arguments in their order. The
// usage is printable. A broken rule aborts with its text: like a crash or a sanitizer's
// report, a finding.
#include "FuzzRules.h"
#include "HostOptions.h"
#include "SpeedSetting.h"
#include "xbackend/WindowId.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

const char kFuzzerName[] = "host options fuzzer";

namespace {

typedef std::vector<std::string> Arguments;

Arguments SplitAtNul(const uint8_t* pData, size_t nSize) {
    Arguments pieces;
    if (nSize == 0)
        return pieces;
    const std::string text(reinterpret_cast<const char*>(pData), nSize);
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\0', start);
        pieces.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return pieces;
        start = end + 1;
    }
}

bool IsPrintableText(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); });
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool IsArgument(const Arguments& argv, const std::string& text) {
    return std::find(argv.begin() + 1, argv.end(), text) != argv.end();
}

// The three refusals of a value, then the unknown option: each names what it refused,
// an argument of the command line (or nothing, when the value is missing).
void CheckError(const HostOptions& options, const Arguments& argv) {
    const std::string& error = options.error;
    Require(options.request == HostRequest::Run, "an error with a request other than Run");
    if (error == "--display needs the name of an X display, such as :0")
        return;
    const std::string unknown = "unknown option '";
    const std::string prefixes[] = {
        "--window-id needs a window id (decimal or 0x hexadecimal), not '",
        "--speed needs a whole number from " + std::to_string(kFastestSpeed) + " to " +
            std::to_string(kSlowestSpeed) + ", not '",
        unknown,
    };
    for (const std::string& prefix : prefixes) {
        if (!StartsWith(error, prefix) || error.back() != '\'')
            continue;
        std::string named = error.substr(prefix.size(), error.size() - prefix.size() - 1);
        Require(named.empty() || IsArgument(argv, named),
                "an error names what is not on the command line");
        Require(prefix != unknown || StartsWith(named, "--"),
                "an unknown option that does not begin with --");
        return;
    }
    Finding("an error of none of the known forms");
}

void CheckWindowId(unsigned long nWindowId) {
    Require(nWindowId >= 1 && nWindowId <= x11::kLargestWindowId, "a window id beyond X's 29 bits");
    Require(x11::ParseWindowId(std::to_string(nWindowId)) == nWindowId,
            "a window id taken does not read back from its decimal");
}

// The arguments passed on to the program's own rules.
void CheckPassedOn(const HostOptions& options, const Arguments& argv) {
    Require(!options.arguments.empty() &&
                options.arguments[0] == (argv.empty() ? std::string("quibel") : argv[0]),
            "the first argument passed on is not argv[0]");
    Arguments own(options.arguments.begin() + 1, options.arguments.end());
    if (options.nWindowId != 0) {
        CheckWindowId(options.nWindowId);
        Require(own == Arguments{"/p", std::to_string(options.nWindowId)} && !options.bTryOutWindow,
                "a window id given does not make a preview in it");
    } else if (options.bRoot || options.bTryOutWindow) {
        Require(!(options.bRoot && options.bTryOutWindow), "both --root and --window hold");
        Require(own == Arguments{"/s"}, "--root or --window does not run full screen");
    } else {
        // In the command line's order, none of them a long option.
        std::size_t at = 1;
        for (const std::string& argument : own) {
            while (at < argv.size() && argv[at] != argument)
                ++at;
            Require(at < argv.size(), "an argument passed on is not the command line's, in order");
            Require(!StartsWith(argument, "--"), "a long option passed on to the program");
            ++at;
        }
    }
}

void CheckTaken(const HostOptions& options, const Arguments& argv) {
    Require(!options.speed || (*options.speed >= kFastestSpeed && *options.speed <= kSlowestSpeed),
            "a Speed out of its range");
    Require(options.display.empty() || IsArgument(argv, options.display),
            "a display that is not on the command line");
    CheckPassedOn(options, argv);
}

// What ParseWindowId takes is its digits' value in X's 29 bits, as the C library reads it;
// decimal digits without a leading 0 that fit are always taken.
void CheckWindowIdText(const std::string& text) {
    unsigned long nId = x11::ParseWindowId(text);
    bool bHex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = bHex ? text.substr(2) : text;
    const char* pszDigits = bHex ? "0123456789abcdefABCDEF" : "0123456789";
    bool bDigitsOnly = !digits.empty() && digits.find_first_not_of(pszDigits) == std::string::npos;
    if (nId != 0) {
        Require(bDigitsOnly && (bHex || text[0] != '0'),
                "ParseWindowId took what is not decimal or 0x hexadecimal");
        Require(nId <= x11::kLargestWindowId, "ParseWindowId gave more than 29 bits");
        Require(std::strtoul(digits.c_str(), nullptr, bHex ? 16 : 10) == nId,
                "ParseWindowId's value is not its digits'");
    } else if (bDigitsOnly && !bHex && text[0] != '0' && digits.size() <= 9) {
        Require(std::strtoul(digits.c_str(), nullptr, 10) > x11::kLargestWindowId,
                "ParseWindowId refused a decimal id within 29 bits");
    }
}

void CheckUsageOnce() {
    static bool bChecked = false;
    if (bChecked)
        return;
    bChecked = true;
    const std::string line = UsageLine();
    Require(IsPrintableText(line) && line.find('\n') == std::string::npos,
            "UsageLine is not one printable line");
    const std::string usage = Usage("/home/someone/.config/quibel/settings.ini");
    Require(IsPrintableText(usage) && IsPrintableText(Usage("")) && StartsWith(usage, line),
            "the usage is not printable, or does not begin with its line");
    for (const HostOptionHelp& option : HostOptionList())
        Require(usage.find(option.pszName) != std::string::npos, "the usage leaves out an option");
    Require(IsPrintableText(VersionLine()), "the version line is not printable");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    CheckUsageOnce();
    const Arguments argv = SplitAtNul(pData, nSize);
    std::vector<const char*> pointers;
    for (const std::string& argument : argv)
        pointers.push_back(argument.c_str());
    pointers.push_back(nullptr);
    const HostOptions options = ParseHostOptions(static_cast<int>(argv.size()), pointers.data());
    Require(options.request == HostRequest::Run || options.error.empty(),
            "--help or --version with an error");
    Require((options.request == HostRequest::Run && options.error.empty()) ||
                options.arguments.size() == 1,
            "arguments passed on after --help, --version or an error");
    if (!options.error.empty())
        CheckError(options, argv);
    else if (options.request == HostRequest::Run)
        CheckTaken(options, argv);
    for (const std::string& argument : argv)
        CheckWindowIdText(argument);
    return 0;
}
