#include "SettingsFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace testsupport {

SettingsFolder::SettingsFolder()
    : m_strRoot(MakeTemporaryFolder("settings")), m_oldConfig(Environment("XDG_CONFIG_HOME")),
      m_oldHome(Environment("HOME")) {
    if (m_strRoot.empty())
        ADD_FAILURE() << "no temporary folder could be made";
    SetEnvironment("XDG_CONFIG_HOME", m_strRoot + "/config");
    SetEnvironment("HOME", m_strRoot + "/home");
}

SettingsFolder::~SettingsFolder() {
    SetEnvironment("XDG_CONFIG_HOME", m_oldConfig);
    SetEnvironment("HOME", m_oldHome);
    RemoveFolder(m_strRoot);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    ASSERT_TRUE(file.good()) << "writing " << path;
}

std::string FolderListing(const std::string& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    std::ostringstream listing;
    for (const std::string& name : names)
        listing << name << ' ';
    return listing.str();
}

} // namespace testsupport
