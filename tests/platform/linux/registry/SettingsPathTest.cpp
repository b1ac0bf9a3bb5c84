// Where the settings file is, from the environment: XDG_CONFIG_HOME when absolute, else
// HOME when absolute, else the user's entry's home; and no file at all without a home.
#include "SettingsFolder.h"

#include "registry/SettingsFile.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

using testsupport::SetEnvironment;
using testsupport::SettingsFolder;

const char kBelowHome[] = "/.config/quibel/settings.ini";

// The file below the user's entry's home, or empty when the entry has no absolute home.
std::string EntryHomeFile() {
    const passwd* user = getpwuid(getuid());
    if (user == nullptr || user->pw_dir == nullptr || user->pw_dir[0] != '/')
        return std::string();
    return user->pw_dir + std::string(kBelowHome);
}

struct PathCase {
    const char* name;
    std::optional<std::string> home;
    std::optional<std::string> config;
    // Below the test's root, or (when empty) below the user's entry's home.
    const char* file;
};

TEST(SettingsPath, ComesFromAnAbsoluteFolderOnly) {
    SettingsFolder folder;
    const std::string root = folder.Root();
    const PathCase cases[] = {
        {"HOME absolute", root + "/h", std::nullopt, "/h/.config/quibel/settings.ini"},
        {"XDG_CONFIG_HOME absolute", root + "/h", root + "/x", "/x/quibel/settings.ini"},
        {"XDG_CONFIG_HOME relative", root + "/h", std::string("x"),
         "/h/.config/quibel/settings.ini"},
        {"XDG_CONFIG_HOME empty", root + "/h", std::string(), "/h/.config/quibel/settings.ini"},
        {"HOME relative, XDG_CONFIG_HOME absolute", std::string("h"), root + "/x",
         "/x/quibel/settings.ini"},
        {"HOME relative", std::string("h"), std::nullopt, ""},
        {"HOME \".\"", std::string("."), std::nullopt, ""},
        {"HOME empty", std::string(), std::nullopt, ""},
        {"HOME unset", std::nullopt, std::nullopt, ""},
        {"HOME and XDG_CONFIG_HOME relative", std::string("h"), std::string("x"), ""},
    };
    for (const PathCase& c : cases) {
        SetEnvironment("HOME", c.home);
        SetEnvironment("XDG_CONFIG_HOME", c.config);
        const std::string expected = *c.file != '\0' ? root + c.file : EntryHomeFile();
        EXPECT_EQ(settings::SettingsFilePath(), expected)
            << c.name << (*c.file != '\0' ? "" : ": the user's entry's home, or no file");
    }
}

// A user id with no entry, so that the home can come from nowhere.
const uid_t kUserWithoutEntry = 54321;

// SettingsFilePath() in a child running as that user with HOME and XDG_CONFIG_HOME as
// given; no value when the child could not run as that user or tell its answer.
std::optional<std::string> PathAsUserWithoutEntry(const char* pszHome) {
    int ends[2];
    if (pipe(ends) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        SetEnvironment("HOME",
                       pszHome != nullptr ? std::optional<std::string>(pszHome) : std::nullopt);
        SetEnvironment("XDG_CONFIG_HOME", std::nullopt);
        if (setgid(kUserWithoutEntry) != 0 || setuid(kUserWithoutEntry) != 0)
            _exit(2);
        const std::string path = "[" + settings::SettingsFilePath() + "]";
        _exit(write(ends[1], path.data(), path.size()) == static_cast<ssize_t>(path.size()) ? 0
                                                                                            : 3);
    }
    close(ends[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(count));
    close(ends[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    return answer;
}

TEST(SettingsPath, NoneWithoutAHomeFromAnywhere) {
    if (getuid() != 0)
        GTEST_SKIP() << "only root can run a child as a user without an entry";
    if (getpwuid(kUserWithoutEntry) != nullptr)
        GTEST_SKIP() << "user " << kUserWithoutEntry << " has an entry here";
    const char* homes[] = {nullptr, "", "relative", "."};
    for (const char* home : homes) {
        const std::string shown = home != nullptr ? "\"" + std::string(home) + "\"" : "unset";
        std::optional<std::string> path = PathAsUserWithoutEntry(home);
        ASSERT_TRUE(path.has_value()) << "HOME " << shown << ": the child gave no answer";
        EXPECT_EQ(*path, "[]") << "HOME " << shown << ", no entry: a file path where none can be";
    }
}

} // namespace
