// The mode tests' application object, with a command line held as strings, and the
// command lines that choose the settings mode, which each build runs its own way.
#pragma once

#include "SaverApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace apptest {

// A top-level window standing in for the control panel's preview area.
HWND CreateParentWindow(int nWidth, int nHeight);
std::string Decimal(HWND hWnd);

class SaverAppTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void SetCommandLine(std::vector<std::string> args);
    int Argc() const { return static_cast<int>(m_args.size()); }
    // The framework's own start: start-up hook, then the message loop.
    int RunApplicationWith(std::vector<std::string> args);
    // The start-up hook alone, leaving the loop to the test.
    BOOL InitInstanceWith(std::vector<std::string> args);
    int RunLoop();

    std::vector<std::string> m_args;
    std::vector<char*> m_argv;
    CSaverApp m_app;
};

struct ConfigurationCase {
    const char* pszName;
    std::vector<std::string> args;
};

const ConfigurationCase kConfigurationCases[] = {
    {"NoArgument", {}},
    {"SlashCWithNumber", {"/c:4711"}},
    {"DashUpperC", {"-C"}},
};

std::string NameOf(const testing::TestParamInfo<ConfigurationCase>& c);

class SaverAppConfigurationTest : public SaverAppTest,
                                  public testing::WithParamInterface<ConfigurationCase> {};

} // namespace apptest
