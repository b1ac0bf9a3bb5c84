// Where the per-user settings file lives, and its reading and writing. A read never
// changes the file. A write changes one value under a lock against other writers, keeps
// every other line of the file and its mode, and replaces the file atomically (through a
// symbolic link, the link's target); a file it cannot keep as text is kept beside it
// under a name of its own (settings.ini.damaged, settings.ini.damaged.1, ...).
#pragma once

#include "registry/SettingsFormat.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace settings {

// $XDG_CONFIG_HOME/quibel/settings.ini when XDG_CONFIG_HOME is an absolute path, else
// $HOME/.config/quibel/settings.ini (HOME when absolute, else the user's entry's home
// directory when absolute); empty when there is no such home: then there is no file.
std::string SettingsFilePath();

enum class FileState {
    Missing,
    Sound,
    // A regular file that cannot be read, or not all of it: too big, unreadable, or with
    // lines that cannot be read.
    Damaged,
    // Something else in the file's place (a directory, a device): writes leave it alone.
    NotAFile
};

struct LoadedSettings {
    FileState state;
    // The values of the lines that read, a damaged file's too.
    Store store;
    // The numbers of the lines that could not be read.
    std::vector<std::size_t> unreadableLines;
    // The file's lines, for a write to keep.
    SettingsText text;
    // Whether text holds the whole file: not so for one too big, unreadable, or not text
    // at all (a NUL byte).
    bool wholeText;
};

constexpr std::size_t kMaxFileBytes = 256 * 1024;

// Names on stderr, once for each contents of the file, the lines that cannot be read (or
// a file too big to be read at all).
LoadedSettings LoadSettings(const std::string& path);
// One value to set, or (with no value) to remove, under a key.
struct SettingChange {
    std::string key;
    std::string name;
    std::optional<Value> value;
};

// Reads the file again under the lock and writes it back with the change; a status code
// of the registry's calls (ERROR_FILE_NOT_FOUND: no such value to remove).
LONG SaveSettings(const std::string& path, const SettingChange& change);
// Why this process's last write failed, naming the file and the system's reason; empty
// when it did not fail.
const std::string& LastWriteFailure();

} // namespace settings
