// The settings file as the registry's writes leave it: the person's lines and the file's
// mode kept, a symbolic link written through, each damaged file kept under a name of its
// own, concurrent writers losing nothing, and a write the system refuses leaving the old
// file as it was.
#include "SettingsFolder.h"

#include "Win32Registry.h"
#include "registry/SettingsFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::FolderListing;
using testsupport::ReadWholeFile;
using testsupport::SettingsFolder;
using testsupport::WriteWholeFile;

const char kSettingsPath[] = "Software\\Corvane\\Quibel Configuration Screen Saver\\Settings";
const std::string kSection = std::string("[") + kSettingsPath + "]\n";

// The Speed (or another value) stored through the registry's calls; their status.
LONG StoreDword(const char* name, DWORD value) {
    HKEY hKey = nullptr;
    LONG status = RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsPath, 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &hKey, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    status = RegSetValueExA(hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                            sizeof value);
    RegCloseKey(hKey);
    return status;
}

std::string DwordLine(const char* name, DWORD value) {
    char line[64];
    std::snprintf(line, sizeof line, "%s=dword:%08x\n", name, static_cast<unsigned>(value));
    return line;
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

const std::string kHandEdited = "; my settings, by hand\n\n[Software\\Elsewhere]\n\n" + kSection +
                                "; slow\nSpeed=dword:00000065\n";
const std::string kHandEditedAfter = "; my settings, by hand\n\n[Software\\Elsewhere]\n\n" +
                                     kSection + "; slow\nSpeed=dword:00000005\n";

TEST(SettingsFileWrite, KeepsTheLinesAndTheMode) {
    const mode_t modes[] = {0644, 0640, 0600, 0664, 0604};
    for (mode_t mode : modes) {
        SettingsFolder folder;
        WriteWholeFile(folder.File(), kHandEdited);
        ASSERT_EQ(chmod(folder.File().c_str(), mode), 0);
        ASSERT_EQ(StoreDword("Speed", 5), ERROR_SUCCESS) << "mode " << std::oct << mode;
        EXPECT_EQ(ReadWholeFile(folder.File()), kHandEditedAfter) << "mode " << std::oct << mode;
        EXPECT_EQ(ModeOf(folder.File()), mode) << "the mode after a write";
        EXPECT_EQ(FolderListing(folder.Folder()), "settings.ini ") << "mode " << std::oct << mode;
    }
}

struct LinkCase {
    const char* name;
    // The link's text; "@" stands for the test's root.
    std::string target;
    // Below the root: the file the link leads to.
    const char* file;
    // Whether that file is there before the write.
    bool exists;
};

std::string Expanded(const std::string& text, const std::string& root) {
    return text[0] == '@' ? root + text.substr(1) : text;
}

TEST(SettingsFileWrite, WritesThroughASymbolicLink) {
    const LinkCase cases[] = {
        {"an absolute link", "@/dotfiles/quibel.ini", "/dotfiles/quibel.ini", true},
        {"a relative link", "../../dotfiles/quibel.ini", "/dotfiles/quibel.ini", true},
        {"a link to a link", "@/dotfiles/link.ini", "/dotfiles/quibel.ini", true},
        {"a link to nothing yet", "@/dotfiles/new.ini", "/dotfiles/new.ini", false},
    };
    for (const LinkCase& c : cases) {
        SettingsFolder folder;
        const std::string root = folder.Root();
        const std::string target = root + c.file;
        if (c.exists)
            WriteWholeFile(root + "/dotfiles/quibel.ini", kHandEdited);
        else
            WriteWholeFile(root + "/dotfiles/other", "");
        ASSERT_EQ(
            symlink((root + "/dotfiles/quibel.ini").c_str(), (root + "/dotfiles/link.ini").c_str()),
            0);
        WriteWholeFile(folder.Folder() + "/other", "");
        const std::string link = Expanded(c.target, root);
        ASSERT_EQ(symlink(link.c_str(), folder.File().c_str()), 0) << c.name;

        ASSERT_EQ(StoreDword("Speed", 5), ERROR_SUCCESS) << c.name;
        char named[4096] = "";
        ssize_t size = readlink(folder.File().c_str(), named, sizeof named - 1);
        EXPECT_EQ(std::string(named, size > 0 ? static_cast<std::size_t>(size) : 0), link)
            << c.name << ": the link after the write";
        std::optional<std::string> text = ReadWholeFile(target);
        if (c.exists)
            EXPECT_EQ(text, kHandEditedAfter) << c.name << ": the target";
        else
            EXPECT_NE(text.value_or("").find(kSection + DwordLine("Speed", 5)), std::string::npos)
                << c.name << ": the new target: " << text.value_or("(none)");
        EXPECT_EQ(FolderListing(folder.Folder()), "other settings.ini ")
            << c.name << ": beside the link";
        EXPECT_EQ(FolderListing(root + "/dotfiles"),
                  c.exists ? "link.ini quibel.ini " : "link.ini new.ini other ")
            << c.name << ": beside the target";
    }
}

TEST(SettingsFileWrite, KeepsEachDamagedFileUnderANameOfItsOwn) {
    SettingsFolder folder;
    const std::string damaged[] = {
        std::string("\x89PNG\r\n\x1a\n\0 first", 14),
        std::string("second\0", 7) + kSection,
        std::string(300 * 1024, ';'),
    };
    const char* names[] = {".damaged", ".damaged.1", ".damaged.2"};
    for (DWORD i = 0; i < 3; ++i) {
        WriteWholeFile(folder.File(), damaged[i]);
        ASSERT_EQ(StoreDword("Speed", i), ERROR_SUCCESS) << names[i];
        EXPECT_NE(ReadWholeFile(folder.File()).value_or("").find(kSection + DwordLine("Speed", i)),
                  std::string::npos)
            << "the new file after damaged file " << i + 1;
    }
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ReadWholeFile(folder.File() + names[i]), damaged[i])
            << "damaged file " << i + 1 << " kept as settings.ini" << names[i];
    EXPECT_EQ(FolderListing(folder.Folder()),
              "settings.ini settings.ini.damaged settings.ini.damaged.1 settings.ini.damaged.2 ")
        << "the folder after three damaged files";
}

// Each child process stores its own value when the parent says go.
const int kWriters = 20;

TEST(SettingsFileWrite, ConcurrentWritersLoseNothing) {
    SettingsFolder folder;
    WriteWholeFile(folder.File(), kHandEdited);
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> writers;
    for (int i = 0; i < kWriters; ++i) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0) << "fork";
        if (pid == 0) {
            close(go[1]);
            char byte;
            bool started = read(go[0], &byte, 1) == 0;
            std::string name = "Writer" + std::to_string(i);
            _exit(started && StoreDword(name.c_str(), static_cast<DWORD>(i)) == ERROR_SUCCESS ? 0
                                                                                              : 1);
        }
        writers.push_back(pid);
    }
    close(go[0]);
    close(go[1]);
    for (pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer " << pid;
    }
    std::string text = ReadWholeFile(folder.File()).value_or("");
    for (int i = 0; i < kWriters; ++i) {
        std::string name = "Writer" + std::to_string(i);
        EXPECT_NE(text.find(DwordLine(name.c_str(), static_cast<DWORD>(i))), std::string::npos)
            << name << "'s value lost:\n"
            << text;
    }
    EXPECT_EQ(text.compare(0, kHandEdited.size(), kHandEdited), 0)
        << "the person's lines, ahead of the writers' values:\n"
        << text;
    EXPECT_EQ(FolderListing(folder.Folder()), "settings.ini ") << "after the writers";
}

// In a child process under a file-size limit too small for the file: the status, and the
// failure's text naming the file, on a pipe.
struct LimitedWrite {
    LONG status;
    std::string failure;
};

LimitedWrite WriteUnderSizeLimit(rlim_t bytes) {
    int out[2];
    if (pipe(out) != 0)
        return {ERROR_SUCCESS, "no pipe"};
    pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        LONG status = StoreDword("Speed", 5);
        std::string report = std::to_string(status) + " " + settings::LastWriteFailure();
        ssize_t written = write(out[1], report.data(), report.size());
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    close(out[1]);
    std::string report;
    char buffer[512];
    for (ssize_t count; (count = read(out[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(count));
    close(out[0]);
    waitpid(pid, nullptr, 0);
    std::size_t space = report.find(' ');
    if (space == std::string::npos)
        return {ERROR_SUCCESS, "no report from the child: " + report};
    return {std::stoi(report.substr(0, space)), report.substr(space + 1)};
}

TEST(SettingsFileWrite, RefusedWriteKeepsTheOldFile) {
    SettingsFolder folder;
    WriteWholeFile(folder.File(), kHandEdited);
    ASSERT_EQ(chmod(folder.File().c_str(), 0644), 0);
    LimitedWrite written = WriteUnderSizeLimit(16);
    EXPECT_EQ(written.status, ERROR_WRITE_FAULT) << "a write over the size limit";
    EXPECT_EQ(written.failure, folder.File() + ": File too large")
        << "the failure names the file and the reason";
    EXPECT_EQ(ReadWholeFile(folder.File()), kHandEdited) << "the old file";
    EXPECT_EQ(ModeOf(folder.File()), 0644u) << "the old file's mode";
    EXPECT_EQ(FolderListing(folder.Folder()), "settings.ini ") << "a temporary was left";
}

TEST(SettingsFileWrite, NoHomeIsNamedAsTheReason) {
    SettingsFolder folder;
    EXPECT_EQ(settings::SaveSettings("", {kSettingsPath, "Speed", std::nullopt}),
              ERROR_PATH_NOT_FOUND)
        << "no settings file";
    EXPECT_EQ(settings::LastWriteFailure(), "there is no settings file (no home folder)")
        << "the reason";
    ASSERT_EQ(StoreDword("Speed", 5), ERROR_SUCCESS);
    EXPECT_EQ(settings::LastWriteFailure(), "") << "the reason after a write that worked";
}

} // namespace
