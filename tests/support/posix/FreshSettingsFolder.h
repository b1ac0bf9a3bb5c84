// A fresh, empty settings folder: XDG_CONFIG_HOME while the object lives, which the
// native settings store then reads; removed afterwards with everything in it, and the
// variable put back as it was found. Below it, the pieces the tests' own temporary
// homes are made of.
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

// A new, empty folder in the temporary folder, its name from the prefix; empty when
// none could be made.
std::string MakeTemporaryFolder(const char* pszPrefix);
// The folder and everything in it gone; permissions that tests took away are given
// back first.
void RemoveFolder(const std::string& strPath);

// An environment variable's value, or none; and set, or (with none) removed.
std::optional<std::string> Environment(const char* pszName);
void SetEnvironment(const char* pszName, const std::optional<std::string>& value);

} // namespace testsupport
