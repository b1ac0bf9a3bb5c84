// The settings mode natively, where the system shows no dialogs (sys::HasDialogs() is
// false): the run says the Speed in effect and where it came from, where the Speed lives
// and how to change it, stores nothing and leaves no window.
#include "SaverAppFixture.h"
#include "StoredSpeed.h"
#include "ThreadWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using apptest::SaverAppConfigurationTest;
using apptest::SaverAppTest;
using testsupport::StoredSpeed;
using testsupport::ThreadWindowCount;

// The test run's settings file: every native test program has XDG_CONFIG_HOME set.
std::string SettingsFile() {
    const char* pszConfig = std::getenv("XDG_CONFIG_HOME");
    return std::string(pszConfig != nullptr ? pszConfig : "(XDG_CONFIG_HOME unset)") +
           "/quibel/settings.ini";
}

TEST_P(SaverAppConfigurationTest, WithoutDialogsTheRunSaysWhereTheSpeedLives) {
    const int nWindowsBefore = ThreadWindowCount();
    testing::internal::CaptureStdout();
    const int nExitCode = RunApplicationWith(GetParam().args);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_EQ(nExitCode, 0) << GetParam().pszName;
    const std::string expected[] = {
        "has no settings dialog here",
        "the line Speed=dword:",
        "[" + std::string(testsupport::kSettingsPath) + "]",
        SettingsFile(),
        std::to_string(kFastestSpeed) + " fastest to " + std::to_string(kSlowestSpeed) +
            " slowest, " + std::to_string(kDefaultSpeed) + " when not set",
    };
    for (const std::string& part : expected)
        EXPECT_NE(text.find(part), std::string::npos)
            << GetParam().pszName << ": \"" << part << "\" missing from what the run said:\n"
            << text;
    EXPECT_FALSE(StoredSpeed().has_value()) << GetParam().pszName << ": a Speed was stored";
    EXPECT_EQ(m_app.m_pMainWnd, nullptr) << GetParam().pszName;
    EXPECT_EQ(ThreadWindowCount(), nWindowsBefore) << GetParam().pszName << " made a window";
}

struct StoredCase {
    const char* pszName;
    // The settings file's bytes; "/" for a folder in its place, empty for no file.
    std::string text;
    // What the run must say, with @F@ for the settings file.
    std::vector<std::string> said;
    // Whether the run names lines that cannot be read.
    bool bNamesUnreadable;
};

std::string WithFile(std::string text) {
    const std::string file = SettingsFile();
    for (std::size_t at = text.find("@F@"); at != std::string::npos; at = text.find("@F@", at))
        text.replace(at, 3, file);
    return text;
}

void MakeSettingsFile(const std::string& text) {
    const std::filesystem::path file = SettingsFile();
    std::filesystem::remove_all(file);
    std::filesystem::create_directories(file.parent_path());
    if (text == "/")
        std::filesystem::create_directory(file);
    else if (!text.empty())
        std::ofstream(file, std::ios::binary) << text;
}

TEST_F(SaverAppTest, WithoutDialogsTheRunSaysTheSpeedInEffectAndWhereItCameFrom) {
    const std::string s = "[" + std::string(testsupport::kSettingsPath) + "]\n";
    const StoredCase cases[] = {
        {"no file", "", {"Speed in effect: 15, the default: there is no @F@.\n"}, false},
        {"a folder in its place",
         "/",
         {"Speed in effect: 15, the default: @F@ is not a file.\n"},
         false},
        {"Speed 50 on line 3",
         "; mine\n" + s + "Speed=dword:00000032\n",
         {"Speed in effect: 50, from @F@:3.\n"},
         false},
        {"the last of two Speed lines",
         s + "Speed=20\n[Other]\nSpeed=30\n" + s + "Speed=40\n",
         {"Speed in effect: 40, from @F@:6.\n"},
         false},
        {"Speed 500",
         s + "Speed=500\n",
         {"Speed in effect: 101, from @F@:2 (500 there, taken as the nearest end of 1 to 101).\n"},
         false},
        {"Speed as text",
         s + "Speed=hex(1):35,00\n",
         {"Speed in effect: 15, the default: @F@:2 is not a dword (a 32-bit number).\n"},
         false},
        {"Speed in another section only",
         "[Other]\nSpeed=30\n",
         {"Speed in effect: 15, the default: no line of @F@ sets it.\n"},
         false},
        {"a line of junk, then Speed 50",
         s + "Speed: 5\nSpeed=50\n",
         {"Speed in effect: 50, from @F@:3.\n", "Ignored, as they cannot be read: @F@:2.\n"},
         true},
        {"two lines of junk, no Speed",
         s + "junk\n\njunk\n",
         {"Speed in effect: 15, the default: no line of @F@ sets it.\n",
          "Ignored, as they cannot be read: @F@:2, @F@:4.\n"},
         true},
    };
    for (const StoredCase& c : cases) {
        MakeSettingsFile(c.text);
        testing::internal::CaptureStdout();
        const int nExitCode = RunApplicationWith({"/c"});
        const std::string text = testing::internal::GetCapturedStdout();
        EXPECT_EQ(nExitCode, 0) << c.pszName;
        for (const std::string& part : c.said)
            EXPECT_NE(text.find(WithFile(part)), std::string::npos)
                << c.pszName << ": \"" << WithFile(part) << "\" missing from what the run said:\n"
                << text;
        EXPECT_EQ(text.find("cannot be read") != std::string::npos, c.bNamesUnreadable)
            << c.pszName << ": what the run said of unreadable lines:\n"
            << text;
    }
    std::filesystem::remove_all(SettingsFile());
}

INSTANTIATE_TEST_SUITE_P(Modes, SaverAppConfigurationTest,
                         testing::ValuesIn(apptest::kConfigurationCases), apptest::NameOf);

} // namespace
