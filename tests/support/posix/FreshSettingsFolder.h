// A fresh, empty settings folder: XDG_CONFIG_HOME while the object lives, which the
// native settings store then reads; removed afterwards with everything in it, and the
// variable put back as it was found.
#pragma once

#include <optional>
#include <string>

namespace testsupport {

class FreshSettingsFolder {
public:
    FreshSettingsFolder();
    ~FreshSettingsFolder();
    FreshSettingsFolder(const FreshSettingsFolder&) = delete;
    FreshSettingsFolder& operator=(const FreshSettingsFolder&) = delete;

    // Empty when no folder could be made: XDG_CONFIG_HOME is then left as it was.
    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
    std::optional<std::string> m_found;
};

} // namespace testsupport
