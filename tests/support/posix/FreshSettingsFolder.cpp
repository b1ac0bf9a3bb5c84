#include "posix/FreshSettingsFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace testsupport {

namespace fs = std::filesystem;

std::string MakeTemporaryFolder(const char* pszPrefix) {
    std::error_code error;
    fs::path temp = fs::temp_directory_path(error);
    if (error)
        temp = "/tmp";
    std::string pattern = (temp / (std::string(pszPrefix) + ".XXXXXX")).string();
    return mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
}

void RemoveFolder(const std::string& strPath) {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(strPath, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(strPath, error);
}

std::optional<std::string> Environment(const char* pszName) {
    const char* pszValue = std::getenv(pszName);
    return pszValue != nullptr ? std::optional<std::string>(pszValue) : std::nullopt;
}

void SetEnvironment(const char* pszName, const std::optional<std::string>& value) {
    if (value)
        setenv(pszName, value->c_str(), 1);
    else
        unsetenv(pszName);
}

FreshSettingsFolder::FreshSettingsFolder()
    : m_strPath(MakeTemporaryFolder("quibel-test-settings")) {
    if (m_strPath.empty())
        return;
    m_found = Environment("XDG_CONFIG_HOME");
    SetEnvironment("XDG_CONFIG_HOME", m_strPath);
}

FreshSettingsFolder::~FreshSettingsFolder() {
    if (m_strPath.empty())
        return;
    RemoveFolder(m_strPath);
    SetEnvironment("XDG_CONFIG_HOME", m_found);
}

} // namespace testsupport
