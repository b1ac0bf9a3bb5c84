// The settings folder of a native test run: the caller's absolute XDG_CONFIG_HOME as it
// is, otherwise a folder of the run's own that the settings store reads instead of the
// person's home, and that goes afterwards.
#include "posix/RunSettingsFolder.h"
#include "registry/SettingsFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using testsupport::Environment;
using testsupport::RunSettingsFolder;
using testsupport::SetEnvironment;

namespace {

namespace fs = std::filesystem;

bool IsUnder(const std::string& strPath, const std::string& strFolder) {
    return strPath.compare(0, strFolder.size() + 1, strFolder + "/") == 0;
}

std::string Shown(const std::optional<std::string>& value) {
    return value ? "XDG_CONFIG_HOME=\"" + *value + "\"" : "XDG_CONFIG_HOME unset";
}

// An empty home of the test's own, with HOME and XDG_CONFIG_HOME as they were put back.
class RunSettingsFolderTest : public testing::Test {
protected:
    void SetUp() override {
        m_strHome = testsupport::MakeTemporaryFolder("quibel-home");
        ASSERT_FALSE(m_strHome.empty()) << "no temporary home could be made";
        SetEnvironment("HOME", m_strHome);
    }
    void TearDown() override {
        SetEnvironment("HOME", m_oldHome);
        SetEnvironment("XDG_CONFIG_HOME", m_oldConfig);
        testsupport::RemoveFolder(m_strHome);
    }

    std::string m_strHome;
    std::optional<std::string> m_oldHome = Environment("HOME");
    std::optional<std::string> m_oldConfig = Environment("XDG_CONFIG_HOME");
};

// Values of XDG_CONFIG_HOME with which the store would read the home: each gets a folder.
struct UnusableCase {
    const char* pszName;
    std::optional<std::string> config;
};

const UnusableCase kUnusableCases[] = {
    {"unset", std::nullopt},
    {"empty", std::string()},
    {"relative", std::string("config")},
};

TEST_F(RunSettingsFolderTest, WithoutAnAbsoluteConfigHomeTheStoreReadsAFolderOutsideHome) {
    for (const UnusableCase& c : kUnusableCases) {
        SetEnvironment("XDG_CONFIG_HOME", c.config);
        std::string strFolder;
        {
            RunSettingsFolder settings;
            strFolder = settings.Path();
            ASSERT_FALSE(strFolder.empty()) << c.pszName << ": no folder made";
            EXPECT_TRUE(settings.Owned()) << c.pszName;
            EXPECT_EQ(Environment("XDG_CONFIG_HOME"), strFolder) << c.pszName;
            EXPECT_TRUE(fs::is_directory(strFolder)) << c.pszName << ": " << strFolder;
            EXPECT_TRUE(fs::is_empty(strFolder)) << c.pszName << ": " << strFolder;
            EXPECT_FALSE(IsUnder(strFolder, m_strHome)) << c.pszName << ": " << strFolder;
            const std::string strFile = settings::SettingsFilePath();
            EXPECT_TRUE(IsUnder(strFile, strFolder))
                << c.pszName << ": the store reads " << strFile << ", not under " << strFolder;
            // What a test leaves there, shut away from its owner, goes too.
            fs::create_directories(strFolder + "/quibel");
            std::ofstream(strFolder + "/quibel/settings.ini") << "[Settings]\n";
            fs::permissions(strFolder + "/quibel", fs::perms::none);
        }
        EXPECT_FALSE(fs::exists(strFolder))
            << c.pszName << ": " << strFolder << " outlived the run";
        EXPECT_EQ(Environment("XDG_CONFIG_HOME"), c.config) << c.pszName << ": not put back";
        EXPECT_TRUE(fs::is_empty(m_strHome)) << c.pszName << ": something was written to HOME";
    }
}

TEST_F(RunSettingsFolderTest, TheCallersAbsoluteConfigHomeIsKept) {
    const std::string strGiven = m_strHome + "/given";
    fs::create_directories(strGiven + "/quibel");
    SetEnvironment("XDG_CONFIG_HOME", strGiven);
    {
        RunSettingsFolder settings;
        EXPECT_EQ(settings.Path(), strGiven);
        EXPECT_FALSE(settings.Owned()) << Shown(strGiven);
        EXPECT_EQ(Environment("XDG_CONFIG_HOME"), strGiven);
    }
    EXPECT_TRUE(fs::is_directory(strGiven + "/quibel")) << "the caller's folder was removed";
    EXPECT_EQ(Environment("XDG_CONFIG_HOME"), strGiven);
}

} // namespace
