#include "registry/SettingsFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <utility>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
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

std::string& WriteFailure() {
    static std::string text;
    return text;
}

LONG Failed(LONG status, const std::string& why) {
    WriteFailure() = why;
    return status;
}

// The system's reason for the last call's failure, with the file it was about.
LONG FailedOn(const std::string& file) {
    int error = errno;
    LONG status = error == EACCES || error == EPERM || error == EROFS ? ERROR_ACCESS_DENIED
                                                                      : ERROR_WRITE_FAULT;
    return Failed(status, file + ": " + std::strerror(error));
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

LoadedSettings Unread(FileState state) {
    return {state, {}, {}, {}, false};
}

LoadedSettings LoadFrom(int fd, const std::string& path) {
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return Unread(FileState::Damaged);
    if (!S_ISREG(info.st_mode))
        return Unread(FileState::NotAFile);
    std::string text;
    if (!ReadBounded(fd, &text))
        return Unread(FileState::Damaged);
    if (text.size() > kMaxFileBytes) {
        if (!ToldBefore(path, text))
            std::fprintf(stderr, "quibel: %s is larger than %zu bytes; none of it is read\n",
                         path.c_str(), kMaxFileBytes);
        return Unread(FileState::Damaged);
    }
    ParsedSettings parsed = ParseSettings(text);
    bool isText = text.find('\0') == std::string::npos;
    if (parsed.unreadableLines.empty())
        return {FileState::Sound, std::move(parsed.store), {}, std::move(parsed.text), isText};
    if (!ToldBefore(path, text))
        TellUnreadable(path, parsed.unreadableLines);
    return {FileState::Damaged, std::move(parsed.store), std::move(parsed.unreadableLines),
            std::move(parsed.text), isText};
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

// The file a write replaces: the path itself, or where its symbolic links lead (a
// loop of links is left to the open that follows to refuse).
std::string WriteTarget(const std::string& path) {
    std::string target = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        char named[PATH_MAX];
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        ssize_t size = readlink(target.c_str(), named, sizeof named);
        if (size <= 0 || static_cast<std::size_t>(size) == sizeof named)
            break;
        std::string next(named, static_cast<std::size_t>(size));
        target = next[0] == '/' ? next : FolderOf(target) + "/" + next;
    }
    return target;
}

// Writers of the files in a folder one at a time: an exclusive lock on the folder itself,
// which a rename into it does not replace. Where the file system has no such locks the
// write goes on without.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : m_fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        while (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock() {
        if (m_fd >= 0)
            close(m_fd); // and the lock with it
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Opened() const { return m_fd >= 0; }

private:
    int m_fd;
};

// The whole text in a new file of the target's folder, with the mode given, on disk before
// it is renamed into place.
LONG WriteTemporary(const std::string& target, const std::string& text, mode_t mode,
                    std::string* temporary) {
    *temporary = target + ".XXXXXX";
    int fd = mkstemp(&(*temporary)[0]);
    if (fd < 0)
        return FailedOn(FolderOf(target));
    bool written = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    LONG status = written ? ERROR_SUCCESS : FailedOn(target);
    if (close(fd) != 0 && written)
        status = FailedOn(target);
    if (status != ERROR_SUCCESS)
        unlink(temporary->c_str());
    return status;
}

// A second name for the damaged file, the first of settings.ini.damaged,
// settings.ini.damaged.1, ... that is free: an earlier copy is never replaced.
LONG KeepAside(const std::string& target, std::string* aside) {
    for (unsigned number = 0;; ++number) {
        *aside = target + kDamagedSuffix;
        if (number > 0)
            *aside += "." + std::to_string(number);
        if (link(target.c_str(), aside->c_str()) == 0)
            return ERROR_SUCCESS;
        if (errno != EEXIST)
            return FailedOn(*aside);
    }
}

// The text kept from the file: all its lines, or for a file that cannot be kept as text
// the values that could be read from it.
SettingsText KeptText(const LoadedSettings& loaded) {
    if (loaded.wholeText)
        return loaded.text;
    SettingsText text;
    for (const Section& section : loaded.store.Sections())
        for (const NamedValue& named : section.values)
            text.SetValue(section.path, named.name, named.value);
    return text;
}

void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// The new text in the target's place; a damaged file that is not kept as text is kept
// aside first. A new file is the user's alone; a kept one keeps its mode.
LONG ReplaceFile(const std::string& target, const std::string& text, const LoadedSettings& loaded) {
    struct stat info {};
    bool keptAside = !loaded.wholeText && stat(target.c_str(), &info) == 0;
    mode_t mode = 0600;
    if (loaded.wholeText && stat(target.c_str(), &info) == 0)
        mode = info.st_mode & 07777;
    std::string temporary;
    LONG status = WriteTemporary(target, text, mode, &temporary);
    if (status != ERROR_SUCCESS)
        return status;
    std::string aside;
    if (keptAside && (status = KeepAside(target, &aside)) != ERROR_SUCCESS) {
        unlink(temporary.c_str());
        return status;
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        status = FailedOn(target);
        unlink(temporary.c_str());
        if (!aside.empty())
            unlink(aside.c_str());
        return status;
    }
    SyncFolder(FolderOf(target));
    return ERROR_SUCCESS;
}

} // namespace

std::string SettingsFilePath() {
    std::string folder = SettingsFolder();
    return folder.empty() ? folder : folder + kFileName;
}

LoadedSettings LoadSettings(const std::string& path) {
    // Non-blocking: a pipe in the file's place must not hang the reader.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        FileState state = StateOfUnopened(path);
        return {state, {}, {}, {}, state == FileState::Missing};
    }
    LoadedSettings loaded = LoadFrom(fd, path);
    close(fd);
    return loaded;
}

LONG SaveSettings(const std::string& path, const SettingChange& change) {
    WriteFailure().clear();
    if (path.empty())
        return Failed(ERROR_PATH_NOT_FOUND, "there is no settings file (no home folder)");
    if (!MakeFolders(FolderOf(path)))
        return FailedOn(FolderOf(path));
    const std::string target = WriteTarget(path);
    FolderLock lock(FolderOf(target));
    if (!lock.Opened())
        return FailedOn(FolderOf(target));
    LoadedSettings loaded = LoadSettings(path);
    if (loaded.state == FileState::NotAFile)
        return Failed(ERROR_ACCESS_DENIED, target + ": not a regular file; it is left alone");
    SettingsText text = KeptText(loaded);
    if (!change.value) {
        if (!text.RemoveValue(change.key, change.name))
            return ERROR_FILE_NOT_FOUND;
    } else {
        text.SetValue(change.key, change.name, *change.value);
    }
    std::string bytes = text.Text();
    if (bytes.size() > kMaxFileBytes)
        return Failed(ERROR_INVALID_PARAMETER, target + ": it would be larger than " +
                                                   std::to_string(kMaxFileBytes) + " bytes");
    return ReplaceFile(target, bytes, loaded);
}

const std::string& LastWriteFailure() {
    return WriteFailure();
}

} // namespace settings
