// A fresh temporary home for one test: XDG_CONFIG_HOME and HOME point into it while the
// object lives, and it is removed with everything in it afterwards.
#pragma once

#include "posix/FreshSettingsFolder.h"

#include <optional>
#include <string>

namespace testsupport {

class SettingsFolder {
public:
    SettingsFolder();
    ~SettingsFolder();
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    const std::string& Root() const { return m_strRoot; }
    // $XDG_CONFIG_HOME/quibel and the settings file in it.
    std::string Folder() const { return m_strRoot + "/config/quibel"; }
    std::string File() const { return Folder() + "/settings.ini"; }

private:
    std::string m_strRoot;
    std::optional<std::string> m_oldConfig;
    std::optional<std::string> m_oldHome;
};

// Whole file contents, or no value when it will not read.
std::optional<std::string> ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
// The names in a folder, sorted.
std::string FolderListing(const std::string& folder);

} // namespace testsupport
