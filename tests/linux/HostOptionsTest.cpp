// The host's options of the native program: --root, --window-id ID, --window, --display
// NAME, --speed N, --help and --version with one leading dash or two, the program's own
// switches passed on, and the errors that stop a run; the window ids the host writes;
// the usage and the version the program prints.
#include "HostOptions.h"
#include "ProductInfo.h"
#include "SpeedSetting.h"
#include "xbackend/WindowId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char kProgram[] = "/usr/libexec/xscreensaver/quibel";
const char kWindowIdError[] = "--window-id needs a window id (decimal or 0x hexadecimal), not '";
const char kSpeedError[] = "--speed needs a whole number from 1 to 101, not '";

// A command line of literal arguments after kProgram, with argv[argc] null.
class CommandLine {
public:
    explicit CommandLine(const std::vector<std::string>& args) : m_args(args) {
        m_args.insert(m_args.begin(), kProgram);
        for (const std::string& arg : m_args)
            m_argv.push_back(arg.c_str());
        m_argv.push_back(nullptr);
    }
    HostOptions Parse() const {
        return ParseHostOptions(static_cast<int>(m_args.size()), m_argv.data());
    }

private:
    std::vector<std::string> m_args;
    std::vector<const char*> m_argv;
};

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += "[" + word + "]";
    return text.empty() ? "(none)" : text;
}

std::string Shown(const std::optional<int>& speed) {
    return speed ? std::to_string(*speed) : "none";
}

struct HostCase {
    const char* pszName;
    std::vector<std::string> args;
    // What the program's own rules read after argv[0].
    std::vector<std::string> own;
    bool bRoot;
    unsigned long nWindowId;
    std::optional<int> speed;
    std::string error;
};

const HostCase kHostCases[] = {
    {"no arguments", {}, {}, false, 0, std::nullopt, ""},
    {"/s passed on", {"/s"}, {"/s"}, false, 0, std::nullopt, ""},
    {"/p N passed on", {"/p", "4711"}, {"/p", "4711"}, false, 0, std::nullopt, ""},
    {"/c passed on", {"/c"}, {"/c"}, false, 0, std::nullopt, ""},
    {"own single-dash switches passed on",
     {"-s", "-x", "-"},
     {"-s", "-x", "-"},
     false,
     0,
     std::nullopt,
     ""},
    {"--root", {"--root"}, {"/s"}, true, 0, std::nullopt, ""},
    {"-root", {"-root"}, {"/s"}, true, 0, std::nullopt, ""},
    {"--root replaces own switches",
     {"/c", "--root", "/p", "5"},
     {"/s"},
     true,
     0,
     std::nullopt,
     ""},
    {"---root is unknown", {"---root"}, {}, false, 0, std::nullopt, "unknown option '---root'"},
    {"--ROOT is unknown", {"--ROOT"}, {}, false, 0, std::nullopt, "unknown option '--ROOT'"},
    {"-ROOT passed on", {"-ROOT"}, {"-ROOT"}, false, 0, std::nullopt, ""},
    {"--window-id decimal", {"--window-id", "4711"}, {"/p", "4711"}, false, 4711, std::nullopt, ""},
    {"-window-id 0x hex",
     {"-window-id", "0x1A00003"},
     {"/p", "27262979"},
     false,
     0x1A00003,
     std::nullopt,
     ""},
    {"--window-id replaces own switches",
     {"/s", "--window-id", "9", "/c"},
     {"/p", "9"},
     false,
     9,
     std::nullopt,
     ""},
    {"--window-id missing",
     {"--window-id"},
     {},
     false,
     0,
     std::nullopt,
     std::string(kWindowIdError) + "'"},
    {"--window-id 0",
     {"--window-id", "0"},
     {},
     false,
     0,
     std::nullopt,
     std::string(kWindowIdError) + "0'"},
    {"--window-id garbage",
     {"--window-id", "12ab"},
     {},
     false,
     0,
     std::nullopt,
     std::string(kWindowIdError) + "12ab'"},
    {"--window-id negative",
     {"--window-id", "-5"},
     {},
     false,
     0,
     std::nullopt,
     std::string(kWindowIdError) + "-5'"},
    {"--window-id over 32 bits",
     {"--window-id", "0x100000000"},
     {},
     false,
     0,
     std::nullopt,
     std::string(kWindowIdError) + "0x100000000'"},
    {"--window-id error stops before later options",
     {"--window-id", "x", "--speed", "5"},
     {},
     false,
     0,
     std::nullopt,
     std::string(kWindowIdError) + "x'"},
    {"--speed fastest 1", {"--speed", "1"}, {}, false, 0, 1, ""},
    {"--speed slowest 101", {"-speed", "101"}, {}, false, 0, 101, ""},
    {"--speed with own switches", {"/s", "--speed", "15"}, {"/s"}, false, 0, 15, ""},
    {"--speed with a plus sign", {"--speed", "+7"}, {}, false, 0, 7, ""},
    {"--speed with leading blanks", {"--speed", "  7"}, {}, false, 0, 7, ""},
    {"--speed last one wins", {"--speed", "3", "--speed", "4"}, {}, false, 0, 4, ""},
    {"--speed 0", {"--speed", "0"}, {}, false, 0, std::nullopt, std::string(kSpeedError) + "0'"},
    {"--speed 102",
     {"--speed", "102"},
     {},
     false,
     0,
     std::nullopt,
     std::string(kSpeedError) + "102'"},
    {"--speed negative",
     {"--speed", "-1"},
     {},
     false,
     0,
     std::nullopt,
     std::string(kSpeedError) + "-1'"},
    {"--speed empty", {"--speed", ""}, {}, false, 0, std::nullopt, std::string(kSpeedError) + "'"},
    {"--speed non-number",
     {"--speed", "fast"},
     {},
     false,
     0,
     std::nullopt,
     std::string(kSpeedError) + "fast'"},
    {"--speed trailing blank",
     {"--speed", "7 "},
     {},
     false,
     0,
     std::nullopt,
     std::string(kSpeedError) + "7 '"},
    {"--speed hexadecimal",
     {"--speed", "0x10"},
     {},
     false,
     0,
     std::nullopt,
     std::string(kSpeedError) + "0x10'"},
    {"--speed missing", {"--speed"}, {}, false, 0, std::nullopt, std::string(kSpeedError) + "'"},
    {"unknown --option", {"/s", "--fps"}, {}, false, 0, std::nullopt, "unknown option '--fps'"},
    {"a bare --", {"--"}, {}, false, 0, std::nullopt, "unknown option '--'"},
    {"root and window id both: the window wins",
     {"--root", "--window-id", "0x20"},
     {"/p", "32"},
     true,
     32,
     std::nullopt,
     ""},
    {"window id and root both: the window wins",
     {"-window-id", "32", "-root"},
     {"/p", "32"},
     true,
     32,
     std::nullopt,
     ""},
    {"root, window id and speed",
     {"-root", "-window-id", "7", "-speed", "50"},
     {"/p", "7"},
     true,
     7,
     50,
     ""},
};

TEST(ParseHostOptions, TakesTheHostsOptionsAndPassesTheRestOn) {
    for (const HostCase& c : kHostCases) {
        HostOptions options = CommandLine(c.args).Parse();
        std::vector<std::string> expected = c.own;
        expected.insert(expected.begin(), kProgram);
        EXPECT_EQ(options.error, c.error) << c.pszName << ": error";
        EXPECT_EQ(Joined(options.arguments), Joined(expected)) << c.pszName << ": arguments";
        EXPECT_EQ(options.bRoot, c.bRoot) << c.pszName << ": root";
        EXPECT_EQ(options.nWindowId, c.nWindowId) << c.pszName << ": window id";
        EXPECT_EQ(Shown(options.speed), Shown(c.speed)) << c.pszName << ": speed";
    }
}

const char* RequestName(HostRequest request) {
    switch (request) {
    case HostRequest::Run:
        return "run";
    case HostRequest::Usage:
        return "usage";
    case HostRequest::Version:
        return "version";
    }
    return "?";
}

// The options that ask for something other than a run, and those that choose where and
// on which display it runs.
struct RequestCase {
    const char* pszName;
    std::vector<std::string> args;
    HostRequest request;
    std::vector<std::string> own;
    bool bRoot;
    bool bTryOutWindow;
    std::string display;
    std::string error;
};

const char kDisplayError[] = "--display needs the name of an X display, such as :0";

const RequestCase kRequestCases[] = {
    {"--help", {"--help"}, HostRequest::Usage, {}, false, false, "", ""},
    {"-help", {"-help"}, HostRequest::Usage, {}, false, false, "", ""},
    {"-h", {"-h"}, HostRequest::Usage, {}, false, false, "", ""},
    {"--h", {"--h"}, HostRequest::Usage, {}, false, false, "", ""},
    {"--help after a mode",
     {"--root", "/s", "--help"},
     HostRequest::Usage,
     {},
     true,
     false,
     "",
     ""},
    {"--help before a bad option",
     {"--help", "--frobnicate"},
     HostRequest::Usage,
     {},
     false,
     false,
     "",
     ""},
    {"a bad option before --help",
     {"--frobnicate", "--help"},
     HostRequest::Run,
     {},
     false,
     false,
     "",
     "unknown option '--frobnicate'"},
    {"--HELP is unknown",
     {"--HELP"},
     HostRequest::Run,
     {},
     false,
     false,
     "",
     "unknown option '--HELP'"},
    {"-H passed on", {"-H"}, HostRequest::Run, {"-H"}, false, false, "", ""},
    {"/h passed on", {"/h"}, HostRequest::Run, {"/h"}, false, false, "", ""},
    {"--version", {"--version"}, HostRequest::Version, {}, false, false, "", ""},
    {"-version", {"-version"}, HostRequest::Version, {}, false, false, "", ""},
    {"--version with a speed",
     {"--speed", "5", "--version"},
     HostRequest::Version,
     {},
     false,
     false,
     "",
     ""},
    {"--versions is unknown",
     {"--versions"},
     HostRequest::Run,
     {},
     false,
     false,
     "",
     "unknown option '--versions'"},
    {"--display", {"--display", ":5"}, HostRequest::Run, {}, false, false, ":5", ""},
    {"-display with root",
     {"-display", "host:1.0", "-root"},
     HostRequest::Run,
     {"/s"},
     true,
     false,
     "host:1.0",
     ""},
    {"--display last one wins",
     {"--display", ":1", "--display", ":2"},
     HostRequest::Run,
     {},
     false,
     false,
     ":2",
     ""},
    {"--display missing", {"--display"}, HostRequest::Run, {}, false, false, "", kDisplayError},
    {"--display empty",
     {"--display", "", "/s"},
     HostRequest::Run,
     {},
     false,
     false,
     "",
     kDisplayError},
    {"--window", {"--window"}, HostRequest::Run, {"/s"}, false, true, "", ""},
    {"-window replaces own switches",
     {"/c", "-window"},
     HostRequest::Run,
     {"/s"},
     false,
     true,
     "",
     ""},
    {"--window then --root: root",
     {"--window", "--root"},
     HostRequest::Run,
     {"/s"},
     true,
     false,
     "",
     ""},
    {"--root then --window: window",
     {"--root", "--window"},
     HostRequest::Run,
     {"/s"},
     false,
     true,
     "",
     ""},
    {"--window and --window-id: the given window wins",
     {"--window", "--window-id", "9"},
     HostRequest::Run,
     {"/p", "9"},
     false,
     false,
     "",
     ""},
    {"--windows is unknown",
     {"--windows"},
     HostRequest::Run,
     {},
     false,
     false,
     "",
     "unknown option '--windows'"},
};

TEST(ParseHostOptions, AnswersHelpAndVersionAndChoosesTheWindowAndDisplay) {
    for (const RequestCase& c : kRequestCases) {
        HostOptions options = CommandLine(c.args).Parse();
        std::vector<std::string> expected = c.own;
        expected.insert(expected.begin(), kProgram);
        EXPECT_EQ(options.error, c.error) << c.pszName << ": error";
        EXPECT_STREQ(RequestName(options.request), RequestName(c.request)) << c.pszName;
        EXPECT_EQ(Joined(options.arguments), Joined(expected)) << c.pszName << ": arguments";
        EXPECT_EQ(options.bRoot, c.bRoot) << c.pszName << ": root";
        EXPECT_EQ(options.bTryOutWindow, c.bTryOutWindow) << c.pszName << ": try-out window";
        EXPECT_EQ(options.display, c.display) << c.pszName << ": display";
    }
}

// The names another page of documentation lists; each is taken, with a value if it needs
// one.
TEST(HostOptionList, NamesEveryOptionTheParserTakes) {
    const std::vector<std::string> names = {"--root",  "--window-id", "--window", "--display",
                                            "--speed", "--help",      "--version"};
    std::vector<std::string> listed;
    for (const HostOptionHelp& option : HostOptionList())
        listed.push_back(option.pszName);
    EXPECT_EQ(Joined(listed), Joined(names));
    const std::vector<std::string> values = {"", "ID", "", "NAME", "N", "", ""};
    const std::vector<std::string> samples = {"", "7", "", ":3", "20", "", ""};
    for (size_t i = 0; i < listed.size() && i < names.size(); ++i) {
        const HostOptionHelp& option = HostOptionList()[i];
        EXPECT_EQ(option.pszValue, values[i]) << option.pszName << ": its value's name";
        EXPECT_NE(std::string(option.pszMeaning), "") << option.pszName << ": no meaning";
        std::vector<std::string> args = {option.pszName};
        if (!samples[i].empty())
            args.push_back(samples[i]);
        EXPECT_EQ(CommandLine(args).Parse().error, "") << option.pszName << " is refused";
    }
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const std::string& line : lines)
        if (line == wanted)
            return true;
    return false;
}

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& line : lines)
        if (line.compare(0, start.size(), start) == 0)
            return true;
    return false;
}

TEST(Usage, StartsWithTheUsageLineAndListsTheModesAndOptions) {
    const std::string file = "/home/someone/.config/quibel/settings.ini";
    const std::string usage = Usage(file);
    const std::vector<std::string> lines = LinesOf(usage);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], UsageLine());
    EXPECT_EQ(UsageLine(),
              "usage: quibel [--root | --window-id ID | --window] [--display NAME] [--speed N]");
    EXPECT_EQ(usage.back(), '\n') << "the usage ends its last line";
    for (const HostOptionHelp& option : HostOptionList()) {
        std::string column = std::string("  ") + option.pszName;
        if (*option.pszValue != '\0')
            column += std::string(" ") + option.pszValue;
        EXPECT_TRUE(HasLineStarting(lines, column + " ")) << "no line for " << column;
    }
    for (const char* pszSwitch : {"  /s ", "  /p ID ", "  /c "})
        EXPECT_TRUE(HasLineStarting(lines, pszSwitch)) << "no line for '" << pszSwitch << "'";
    const std::string range = std::to_string(kFastestSpeed) + " (fast) to " +
                              std::to_string(kSlowestSpeed) + " (slow), default " +
                              std::to_string(kDefaultSpeed);
    EXPECT_NE(usage.find(range), std::string::npos) << "the Speed range: " << range;
    EXPECT_TRUE(HasLine(lines, "The settings file: " + file));
    EXPECT_TRUE(HasLine(lines, "  quibel --root  \\n\\"))
        << "the line for the programs: list of ~/.xscreensaver";
}

TEST(Usage, SaysWhenThereIsNoSettingsFile) {
    EXPECT_TRUE(HasLine(LinesOf(Usage("")), "The settings file: none (no home folder)"));
}

TEST(VersionLine, IsTheProgramAndTheFirstThreeNumbersOfItsVersion) {
    const std::string line = VersionLine();
    const std::string full = std::string("quibel ") + QUIBEL_VERSION_TEXT;
    ASSERT_LT(line.size(), full.size()) << line;
    EXPECT_EQ(full.compare(0, line.size(), line), 0) << line << " does not begin " << full;
    EXPECT_EQ(full[line.size()], '.') << line << " is not three numbers of " << full;
    EXPECT_EQ(std::count(line.begin(), line.end(), '.'), 2) << line;
}

TEST(ParseHostOptions, KeepsArgvZeroOrNamesTheProgram) {
    const char* withProgram[] = {"./quibel", "-root", nullptr};
    const char* nullProgram[] = {nullptr, "-root"};
    EXPECT_EQ(Joined(ParseHostOptions(2, withProgram).arguments), "[./quibel][/s]")
        << "argv[0] comes first as it was given";
    EXPECT_EQ(Joined(ParseHostOptions(1, nullProgram).arguments), "[quibel]") << "a null argv[0]";
    EXPECT_EQ(Joined(ParseHostOptions(0, nullptr).arguments), "[quibel]") << "no argv at all";
}

TEST(ParseHostOptions, ReadsNothingBeyondTheCountOrANullArgument) {
    const char* pastCount[] = {"quibel", "/s", "--root"};
    const char* nullInside[] = {"quibel", "/c", nullptr, "--root"};
    HostOptions options = ParseHostOptions(2, pastCount);
    EXPECT_EQ(Joined(options.arguments), "[quibel][/s]") << "argv[2] lies past a count of 2";
    EXPECT_FALSE(options.bRoot) << "argv[2] lies past a count of 2";
    options = ParseHostOptions(4, nullInside);
    EXPECT_EQ(Joined(options.arguments), "[quibel][/c]") << "a null argv[2] ends the arguments";
    EXPECT_FALSE(options.bRoot) << "a null argv[2] ends the arguments";
    const char* valueNull[] = {"quibel", "--speed", nullptr};
    EXPECT_EQ(ParseHostOptions(3, valueNull).error, std::string(kSpeedError) + "'")
        << "a null value after --speed";
}

struct WindowIdCase {
    const char* pszText;
    unsigned long nExpected;
};

const WindowIdCase kWindowIdCases[] = {
    {"1", 1},
    {"4711", 4711},
    {"0x1a00003", 0x1A00003},
    {"0X1A00003", 0x1A00003},
    {"536870911", 0x1FFFFFFFul},
    {"0x1FFFFFFF", 0x1FFFFFFFul},
    {"0x00001a00003", 0x1A00003},
    // More than X's 29 bits.
    {"536870912", 0},
    {"0x20000000", 0},
    {"4294967295", 0},
    {"0xFFFFFFFF", 0},
    {"4294967297", 0},
    // No octal, no blank, no sign.
    {"010", 0},
    {"00", 0},
    {" 12", 0},
    {"\t12", 0},
    {"0x 12", 0},
    {"0x+12", 0},
    {"0x-1", 0},
    {"0xg", 0},
    {"", 0},
    {"0", 0},
    {"0x", 0},
    {"0x0", 0},
    {"4294967296", 0},
    {"0x100000000", 0},
    {"99999999999999999999999", 0},
    {"-1", 0},
    {"+1", 0},
    {" -1", 0},
    {"12ab", 0},
    {"12 ", 0},
    {"abc", 0},
    {"089", 0},
};

TEST(ParseWindowId, ReadsDecimalOrHexadecimalIdsOfThirtyTwoBits) {
    for (const WindowIdCase& c : kWindowIdCases)
        EXPECT_EQ(x11::ParseWindowId(c.pszText), c.nExpected)
            << "window id \"" << c.pszText << "\"";
}

} // namespace
