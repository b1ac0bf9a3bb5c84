// The command line's switches and modes, and where the Speed setting lives.
#include "ClearedSettings.h"
#include "CommandLine.h"
#include "GreyWindow.h"
#include "StoredSpeed.h"
#include "WinApp.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

struct SwitchCase {
    const char* argument;
    const char* letter;
    BOOL expected;
};

const SwitchCase kSwitchCases[] = {
    {"/s", "s", TRUE},   {"-S", "s", TRUE},      {"S", "s", TRUE},   {"Screen", "s", TRUE},
    {"/S", "S", TRUE},   {"/c:4711", "c", TRUE}, {"/P", "p", TRUE},  {"--s", "s", FALSE},
    {"//s", "s", FALSE}, {"-/s", "s", FALSE},    {"x", "s", FALSE},  {"", "s", FALSE},
    {"/", "s", FALSE},   {"-", "s", FALSE},      {" s", "s", FALSE}, {"/s", "c", FALSE},
    {"/c", "s", FALSE},  {"/s", "", FALSE},      {"", "", TRUE},     {"/", "", TRUE},
    {"sc", "sc", FALSE}, {nullptr, "s", FALSE},
};

TEST(MatchSwitch, OnlyTheFirstLetterAfterOneDashOrSlashCounts) {
    for (const SwitchCase& c : kSwitchCases) {
        const char* shown = c.argument != nullptr ? c.argument : "(null)";
        EXPECT_EQ(MatchSwitch(c.argument, c.letter), c.expected)
            << "argument \"" << shown << "\", letter \"" << c.letter << "\"";
    }
}

TEST(MatchSwitch, TakesAnArgumentOfAnyLength) {
    std::string longScreen = "/S" + std::string(64 * 1024, 'X');
    std::string longOther = "/" + std::string(64 * 1024, 'q');
    EXPECT_TRUE(MatchSwitch(longScreen.c_str(), "s")) << "64 KiB argument beginning /S";
    EXPECT_FALSE(MatchSwitch(longOther.c_str(), "s")) << "64 KiB argument beginning /q";
}

// A command line of literal arguments, with argv[argc] null as the run time gives it.
class CommandLine {
public:
    explicit CommandLine(std::vector<std::string> args) : m_args(std::move(args)) {
        m_args.insert(m_args.begin(), "Quibel.scr");
        for (std::string& arg : m_args)
            m_argv.push_back(&arg[0]);
        m_argv.push_back(nullptr);
    }
    int Count() const { return static_cast<int>(m_args.size()); }
    char** Values() { return m_argv.data(); }
    std::string Shown() const {
        std::string text;
        for (size_t i = 1; i < m_args.size(); ++i)
            text += "[" + m_args[i] + "]";
        return text.empty() ? "(no arguments)" : text;
    }

private:
    std::vector<std::string> m_args;
    std::vector<char*> m_argv;
};

const char* NameOf(RunMode mode) {
    switch (mode) {
    case RunMode::Configuration:
        return "configuration";
    case RunMode::Preview:
        return "preview";
    case RunMode::FullScreen:
        return "full screen";
    case RunMode::None:
        return "none";
    }
    return "?";
}

// The window a number names: under Windows the handle of that value; natively a number
// names only one of this program's windows, and none of the table's numbers does.
HWND Handle(long value) {
#ifdef _WIN32
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(value));
#else
    static_cast<void>(value);
    return nullptr;
#endif
}

struct ModeCase {
    std::vector<std::string> args;
    RunMode mode;
    HWND hParent;
};

TEST(ChooseMode, SelectsTheModeAndThePreviewWindow) {
    const ModeCase cases[] = {
        {{}, RunMode::Configuration, nullptr},
        {{"/c"}, RunMode::Configuration, nullptr},
        {{"/c:4711"}, RunMode::Configuration, nullptr},
        {{"-C", "4711"}, RunMode::Configuration, nullptr},
        {{"config"}, RunMode::Configuration, nullptr},
        {{"/S"}, RunMode::FullScreen, nullptr},
        {{"-s"}, RunMode::FullScreen, nullptr},
        {{"s"}, RunMode::FullScreen, nullptr},
        {{"screen"}, RunMode::FullScreen, nullptr},
        {{"/s", "4711"}, RunMode::FullScreen, nullptr},
        {{"/P", "4711"}, RunMode::Preview, Handle(4711)},
        {{"-p", "4711", "extra"}, RunMode::Preview, Handle(4711)},
        {{"/p", "  4711abc"}, RunMode::Preview, Handle(4711)},
        {{"/p", "\t\n 42"}, RunMode::Preview, Handle(42)},
        {{"/p", "+12"}, RunMode::Preview, Handle(12)},
        {{"/p", "-5"}, RunMode::Preview, Handle(-5)},
        {{"/p", "0"}, RunMode::Preview, nullptr},
        {{"/p", "abc"}, RunMode::Preview, nullptr},
        {{"/p", ""}, RunMode::Preview, nullptr},
        {{"/p", "0x10"}, RunMode::Preview, nullptr},
        {{"/p", "99999999999"}, RunMode::Preview, Handle(LONG_MAX)},
        {{"/p", "-99999999999"}, RunMode::Preview, Handle(LONG_MIN)},
        {{"/p"}, RunMode::Preview, nullptr},
        {{"/p:4711"}, RunMode::Preview, nullptr},
        {{"--s"}, RunMode::None, nullptr},
        {{"x"}, RunMode::None, nullptr},
        {{""}, RunMode::None, nullptr},
        {{"/"}, RunMode::None, nullptr},
        {{"-"}, RunMode::None, nullptr},
        {{"//s"}, RunMode::None, nullptr},
        {{"", "/s"}, RunMode::None, nullptr},
    };
    for (const ModeCase& c : cases) {
        CommandLine line(c.args);
        ModeChoice choice = ChooseMode(line.Count(), line.Values());
        EXPECT_STREQ(NameOf(choice.mode), NameOf(c.mode)) << "command line " << line.Shown();
        EXPECT_EQ(choice.hParent, c.hParent) << "command line " << line.Shown();
    }
}

TEST(ChooseMode, ReadsNothingBeyondTheCount) {
    // Entries past the count are not arguments: a count of 2 with "/p" and no handle,
    // a count of 1 whatever follows, and no vector at all for a count of 0.
    char program[] = "Quibel.scr";
    char preview[] = "/p";
    char screen[] = "/s";
    char handle[] = "4711";
    char* previewOnly[] = {program, preview, handle};
    char* programOnly[] = {program, screen};

    ModeChoice choice = ChooseMode(2, previewOnly);
    EXPECT_EQ(choice.mode, RunMode::Preview);
    EXPECT_EQ(choice.hParent, nullptr) << "argv[2] lies past a count of 2";
    EXPECT_EQ(ChooseMode(1, programOnly).mode, RunMode::Configuration);
    EXPECT_EQ(ChooseMode(0, nullptr).mode, RunMode::Configuration);

    char* nullPreview[] = {program, preview, nullptr};
    choice = ChooseMode(3, nullPreview);
    EXPECT_EQ(choice.mode, RunMode::Preview);
    EXPECT_EQ(choice.hParent, nullptr) << "a null argv[2]";
}

TEST(ChooseMode, TakesAPreviewHandleOfAnyLength) {
    std::string digits = std::string(64 * 1024 - 4, ' ') + "4711";
    CommandLine line({"/p", digits});
    ModeChoice choice = ChooseMode(line.Count(), line.Values());
    EXPECT_EQ(choice.mode, RunMode::Preview);
    EXPECT_EQ(choice.hParent, Handle(4711));
}

// A number that names a live window selects it, whatever surrounds the digits.
TEST(ChooseMode, PreviewTakesTheWindowTheNumberNames) {
    HWND hWnd =
        testsupport::CreateGreyWindow("preview parent", WS_OVERLAPPEDWINDOW, RECT{10, 10, 110, 90});
    ASSERT_NE(hWnd, nullptr) << "cannot create a window";
    const std::string number = std::to_string(reinterpret_cast<ULONG_PTR>(hWnd));
    const std::vector<std::string> texts = {number, "  " + number + "abc", "+" + number};
    for (const std::string& text : texts) {
        CommandLine line({"/p", text});
        ModeChoice choice = ChooseMode(line.Count(), line.Values());
        EXPECT_EQ(choice.mode, RunMode::Preview) << "command line " << line.Shown();
        EXPECT_EQ(choice.hParent, hWnd) << "command line " << line.Shown();
    }
    DestroyWindow(hWnd);
}

// The Speed setting in the per-user store, checked with the registry functions
// themselves. Each test starts and ends with no stored settings.
using testsupport::kAppTitle;
using testsupport::kMaker;
using testsupport::kSettingsPath;

bool KeyExists(const char* path) {
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    RegCloseKey(hKey);
    return true;
}

class SpeedSetting : public testing::Test {
protected:
    void SetUp() override { m_app.SetRegistryKey(kMaker); }

    int ReadSpeed() { return m_app.GetProfileInt(kSettingsSection, kSpeedEntry, kDefaultSpeed); }

    testsupport::ClearedSettings m_cleared; // before m_app: cleared first, put back last
    CWinApp m_app{kAppTitle};
};

TEST_F(SpeedSetting, MissingValueReadsTheDefaultAndCreatesTheKeys) {
    ASSERT_FALSE(KeyExists(kSettingsPath)) << "the settings key is left from before";
    EXPECT_EQ(ReadSpeed(), kDefaultSpeed);
    EXPECT_TRUE(KeyExists(kSettingsPath)) << "a read creates HKCU\\" << kSettingsPath;
    EXPECT_EQ(ReadSpeed(), kDefaultSpeed) << "second read";
    ASSERT_TRUE(KeyExists(kSettingsPath)) << "HKCU\\" << kSettingsPath;
    EXPECT_FALSE(testsupport::StoredSpeedValue().has_value())
        << "a read must not store the default";
}

TEST_F(SpeedSetting, WriteStoresADwordUnderTheMakerAndTitle) {
    EXPECT_EQ(m_app.GetSectionPath(kSettingsSection), kSettingsPath);
    ASSERT_TRUE(m_app.WriteProfileInt(kSettingsSection, kSpeedEntry, 42));

    ASSERT_TRUE(KeyExists(kSettingsPath)) << "HKCU\\" << kSettingsPath;
    std::optional<testsupport::RawValue> stored = testsupport::StoredSpeedValue();
    ASSERT_TRUE(stored.has_value()) << "no Speed under HKCU\\" << kSettingsPath;
    EXPECT_EQ(stored->nType, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(stored->data.size(), sizeof(DWORD));
    EXPECT_EQ(testsupport::StoredSpeed(), std::optional<DWORD>(42u));
    EXPECT_EQ(ReadSpeed(), 42) << "read back through the application";
}

TEST_F(SpeedSetting, StoredDwordsReadBackWhole) {
    const DWORD values[] = {0, 1, 101, 0x7FFFFFFF, 0xFFFFFFFF};
    const int expected[] = {0, 1, 101, INT_MAX, -1};
    for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i) {
        testsupport::StoreSpeedValue(REG_DWORD, &values[i], sizeof values[i]);
        EXPECT_EQ(ReadSpeed(), expected[i]) << "stored DWORD 0x" << std::hex << values[i];
    }
    ASSERT_TRUE(m_app.WriteProfileInt(kSettingsSection, kSpeedEntry, -7));
    EXPECT_EQ(ReadSpeed(), -7);
}

TEST_F(SpeedSetting, ValueOfAnotherTypeReadsTheDefault) {
    const char text[] = "20";
    const BYTE twoBytes[2] = {20, 0};
    const BYTE fourBytes[4] = {20, 0, 0, 0};
    const std::uint64_t qword = 20;
    const DWORD bigEndian = 20;
    struct Stored {
        DWORD type;
        const void* data;
        DWORD size;
        const char* what;
    } cases[] = {
        {REG_SZ, text, sizeof text, "REG_SZ \"20\""},
        {REG_BINARY, twoBytes, sizeof twoBytes, "REG_BINARY of 2 bytes"},
        {REG_BINARY, fourBytes, sizeof fourBytes, "REG_BINARY of 4 bytes"},
        {REG_QWORD, &qword, sizeof qword, "REG_QWORD 20"},
        {REG_DWORD_BIG_ENDIAN, &bigEndian, sizeof bigEndian, "REG_DWORD_BIG_ENDIAN"},
        {REG_DWORD, twoBytes, sizeof twoBytes, "REG_DWORD of 2 bytes"},
    };
    for (const Stored& c : cases) {
        testsupport::StoreSpeedValue(c.type, c.data, c.size);
        EXPECT_EQ(ReadSpeed(), kDefaultSpeed) << c.what;
    }
}

} // namespace
