// The settings mode natively, where the system shows no dialogs (sys::HasDialogs() is
// false): the run says where the Speed lives and how to change it, stores nothing and
// leaves no window.
#include "SaverAppFixture.h"
#include "StoredSpeed.h"
#include "ThreadWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using apptest::SaverAppConfigurationTest;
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

INSTANTIATE_TEST_SUITE_P(Modes, SaverAppConfigurationTest,
                         testing::ValuesIn(apptest::kConfigurationCases), apptest::NameOf);

} // namespace
