#include "posix/FreshSettingsFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace testsupport {

namespace {

namespace fs = std::filesystem;

std::string MakeTemporaryFolder() {
    std::error_code error;
    fs::path temp = fs::temp_directory_path(error);
    if (error)
        temp = "/tmp";
    std::string pattern = (temp / "quibel-test-settings.XXXXXX").string();
    return mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
}

// Tests take permissions away; they are given back so that everything can go.
void RemoveFolder(const std::string& strPath) {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(strPath, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(strPath, error);
}

} // namespace

FreshSettingsFolder::FreshSettingsFolder() : m_strPath(MakeTemporaryFolder()) {
    if (m_strPath.empty())
        return;
    if (const char* pszFound = std::getenv("XDG_CONFIG_HOME"))
        m_found = pszFound;
    setenv("XDG_CONFIG_HOME", m_strPath.c_str(), 1);
}

FreshSettingsFolder::~FreshSettingsFolder() {
    if (m_strPath.empty())
        return;
    RemoveFolder(m_strPath);
    if (m_found)
        setenv("XDG_CONFIG_HOME", m_found->c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace testsupport
