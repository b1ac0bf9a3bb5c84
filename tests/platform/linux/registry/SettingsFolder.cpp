#include "SettingsFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace testsupport {
namespace {

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

void SetEnvironment(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

SettingsFolder::SettingsFolder()
    : m_oldConfig(Environment("XDG_CONFIG_HOME")), m_oldHome(Environment("HOME")) {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/settings.XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr)
        ADD_FAILURE() << "mkdtemp " << pattern << " failed";
    m_strRoot = pattern;
    SetEnvironment("XDG_CONFIG_HOME", m_strRoot + "/config");
    SetEnvironment("HOME", m_strRoot + "/home");
}

SettingsFolder::~SettingsFolder() {
    SetEnvironment("XDG_CONFIG_HOME", m_oldConfig);
    SetEnvironment("HOME", m_oldHome);
    namespace fs = std::filesystem;
    std::error_code error;
    // Tests take permissions away; give them back so that everything can go.
    for (auto it = fs::recursive_directory_iterator(m_strRoot, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(m_strRoot, error);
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
