#include "posix/RunSettingsFolder.h"

namespace testsupport {

namespace {

// The store takes XDG_CONFIG_HOME only when it is absolute; else it falls back to HOME.
bool IsUsableConfigHome(const std::optional<std::string>& value) {
    return value && !value->empty() && (*value)[0] == '/';
}

} // namespace

RunSettingsFolder::RunSettingsFolder() {
    if (!IsUsableConfigHome(Environment("XDG_CONFIG_HOME")))
        m_fresh.emplace();
}

std::string RunSettingsFolder::Path() const {
    return m_fresh ? m_fresh->Path() : Environment("XDG_CONFIG_HOME").value_or(std::string());
}

} // namespace testsupport
