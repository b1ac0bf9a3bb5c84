// The folder the settings store of a native test run reads, $XDG_CONFIG_HOME. The
// caller's when it named an absolute one (ctest gives each test its own); otherwise a
// fresh temporary folder, XDG_CONFIG_HOME while the object lives, removed afterwards
// with everything in it, and the variable as it was found.
#pragma once

#include <optional>
#include <string>

namespace testsupport {

class RunSettingsFolder {
public:
    RunSettingsFolder();
    ~RunSettingsFolder();
    RunSettingsFolder(const RunSettingsFolder&) = delete;
    RunSettingsFolder& operator=(const RunSettingsFolder&) = delete;

    // XDG_CONFIG_HOME as the run has it; empty when no folder could be made.
    const std::string& Path() const { return m_strPath; }
    // Whether the folder was made for the run (and goes with the object).
    bool Owned() const { return m_bOwned; }

private:
    std::string m_strPath;
    bool m_bOwned = false;
    std::optional<std::string> m_found;
};

} // namespace testsupport
