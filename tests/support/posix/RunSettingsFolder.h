// The folder the settings store of a native test run reads, $XDG_CONFIG_HOME: the
// caller's when it named an absolute one (ctest gives each test its own), otherwise a
// fresh one of the run's own (FreshSettingsFolder) while the object lives.
#pragma once

#include "posix/FreshSettingsFolder.h"

#include <optional>
#include <string>

namespace testsupport {

class RunSettingsFolder {
public:
    RunSettingsFolder();
    RunSettingsFolder(const RunSettingsFolder&) = delete;
    RunSettingsFolder& operator=(const RunSettingsFolder&) = delete;

    // XDG_CONFIG_HOME as the run has it; empty when no folder could be made.
    std::string Path() const;
    // Whether the folder was made for the run (and goes with the object).
    bool Owned() const { return m_fresh.has_value(); }

private:
    std::optional<FreshSettingsFolder> m_fresh;
};

} // namespace testsupport
