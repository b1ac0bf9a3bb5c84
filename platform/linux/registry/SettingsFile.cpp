#include "registry/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <utility>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {
namespace {

const char kFolderName[] = "/quibel";
const char kFileName[] = "/settings.ini";
const char kDamagedSuffix[] = ".damaged";

// Only an absolute folder is a place: a relative one would move with the working folder.
bool IsAbsolute(const char* folder) {
    return folder != nullptr && folder[0] == '/';
}

// HOME, else the user's entry's home folder; empty when neither is absolute.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home))
        return home;
    const passwd* user = getpwuid(getuid());
    return user != nullptr && IsAbsolute(user->pw_dir) ? user->pw_dir : "";
}

std::string SettingsFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (IsAbsolute(config))
        return config + std::string(kFolderName);
    std::string home = HomeFolder();
    return home.empty() ? home : home + "/.config" + kFolderName;
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

LONG StatusOfErrno() {
    return errno == EACCES || errno == EPERM || errno == EROFS ? ERROR_ACCESS_DENIED
                                                               : ERROR_WRITE_FAULT;
}

// A file that will not open: damaged if it is a regular file, else not a file at all.
FileState StateOfUnopened(const std::string& path) {
    if (errno == ENOENT)
        return FileState::Missing;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return FileState::Damaged;
    return FileState::NotAFile;
}

// At most kMaxFileBytes + 1 bytes, so that a huge file shows as too big without being read.
bool ReadBounded(int fd, std::string* text) {
    char buffer[8192];
    while (text->size() <= kMaxFileBytes) {
        ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        text->append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

// Whether this file, with these contents, has been told about already in this process:
// each reader of the settings loads the file, and one message is enough.
bool ToldBefore(const std::string& path, const std::string& text) {
    static std::set<std::pair<std::string, std::size_t>> told;
    return !told.insert({path, std::hash<std::string>()(text)}).second;
}

const std::size_t kLinesNamed = 10;

void TellUnreadable(const std::string& path, const std::vector<std::size_t>& lines) {
    for (std::size_t i = 0; i < lines.size() && i < kLinesNamed; ++i)
        std::fprintf(stderr, "quibel: %s:%zu: this line cannot be read; it is ignored\n",
                     path.c_str(), lines[i]);
    if (lines.size() > kLinesNamed)
        std::fprintf(stderr, "quibel: %s: %zu more lines cannot be read; they are ignored\n",
                     path.c_str(), lines.size() - kLinesNamed);
}

LoadedSettings LoadFrom(int fd, const std::string& path) {
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return {FileState::Damaged, {}, {}};
    if (!S_ISREG(info.st_mode))
        return {FileState::NotAFile, {}, {}};
    std::string text;
    if (!ReadBounded(fd, &text))
        return {FileState::Damaged, {}, {}};
    if (text.size() > kMaxFileBytes) {
        if (!ToldBefore(path, text))
            std::fprintf(stderr, "quibel: %s is larger than %zu bytes; none of it is read\n",
                         path.c_str(), kMaxFileBytes);
        return {FileState::Damaged, {}, {}};
    }
    ParsedSettings parsed = ParseSettings(text);
    if (parsed.unreadableLines.empty())
        return {FileState::Sound, std::move(parsed.store), {}};
    if (!ToldBefore(path, text))
        TellUnreadable(path, parsed.unreadableLines);
    return {FileState::Damaged, std::move(parsed.store), std::move(parsed.unreadableLines)};
}

// The folder and those above it, private to the user where they are new.
bool MakeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t count = write(fd, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// The whole text in a new file of the folder, on disk before it is renamed into place.
LONG WriteTemporary(const std::string& text, std::string* temporary) {
    int fd = mkstemp(&(*temporary)[0]);
    if (fd < 0)
        return StatusOfErrno();
    bool written = WriteAll(fd, text) && fsync(fd) == 0;
    LONG status = written ? ERROR_SUCCESS : StatusOfErrno();
    if (close(fd) != 0 && written)
        status = StatusOfErrno();
    if (status != ERROR_SUCCESS)
        unlink(temporary->c_str());
    return status;
}

void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

std::string SettingsFilePath() {
    std::string folder = SettingsFolder();
    return folder.empty() ? folder : folder + kFileName;
}

LoadedSettings LoadSettings(const std::string& path) {
    // Non-blocking: a pipe in the file's place must not hang the reader.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {StateOfUnopened(path), {}, {}};
    LoadedSettings loaded = LoadFrom(fd, path);
    close(fd);
    return loaded;
}

LONG SaveSettings(const std::string& path, const Store& store, FileState previous) {
    if (path.empty())
        return ERROR_PATH_NOT_FOUND;
    if (previous == FileState::NotAFile)
        return ERROR_ACCESS_DENIED;
    std::string text = FormatSettings(store);
    if (text.size() > kMaxFileBytes)
        return ERROR_INVALID_PARAMETER;
    std::string folder = FolderOf(path);
    if (!MakeFolders(folder))
        return StatusOfErrno();
    std::string temporary = path + ".XXXXXX";
    LONG status = WriteTemporary(text, &temporary);
    if (status != ERROR_SUCCESS)
        return status;
    bool keptAside = previous != FileState::Damaged ||
                     rename(path.c_str(), (path + kDamagedSuffix).c_str()) == 0;
    if (!keptAside || rename(temporary.c_str(), path.c_str()) != 0) {
        status = StatusOfErrno();
        unlink(temporary.c_str());
        return status;
    }
    SyncFolder(folder);
    return ERROR_SUCCESS;
}

} // namespace settings
