#include "posix/RunSettingsFolder.h"

#include <cstdlib>

namespace testsupport {

namespace {

// The store takes XDG_CONFIG_HOME only when it is absolute; else it falls back to HOME.
bool IsUsableConfigHome(const char* pszValue) {
    return pszValue != nullptr && pszValue[0] == '/';
}

} // namespace

RunSettingsFolder::RunSettingsFolder() {
    const char* pszFound = std::getenv("XDG_CONFIG_HOME");
    if (IsUsableConfigHome(pszFound)) {
        m_strPath = pszFound;
        return;
    }
    m_fresh.emplace();
    m_strPath = m_fresh->Path();
}

} // namespace testsupport
