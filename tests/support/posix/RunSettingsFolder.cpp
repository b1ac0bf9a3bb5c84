#include "posix/RunSettingsFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace testsupport {

namespace {

namespace fs = std::filesystem;

// The store takes XDG_CONFIG_HOME only when it is absolute; else it falls back to HOME.
bool IsUsableConfigHome(const char* pszValue) {
    return pszValue != nullptr && pszValue[0] == '/';
}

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

RunSettingsFolder::RunSettingsFolder() {
    const char* pszFound = std::getenv("XDG_CONFIG_HOME");
    if (pszFound != nullptr)
        m_found = pszFound;
    if (IsUsableConfigHome(pszFound)) {
        m_strPath = pszFound;
        return;
    }
    m_strPath = MakeTemporaryFolder();
    if (m_strPath.empty())
        return;
    m_bOwned = true;
    setenv("XDG_CONFIG_HOME", m_strPath.c_str(), 1);
}

RunSettingsFolder::~RunSettingsFolder() {
    if (!m_bOwned)
        return;
    RemoveFolder(m_strPath);
    if (m_found)
        setenv("XDG_CONFIG_HOME", m_found->c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace testsupport
