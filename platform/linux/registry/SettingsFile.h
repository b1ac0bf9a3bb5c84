// Where the per-user settings file lives, and its reading and writing. A read never
// changes the file; a write replaces it atomically, and a damaged file it replaces is
// kept beside it (settings.ini.damaged) rather than lost.
#pragma once

#include "registry/SettingsFormat.h"

#include <cstddef>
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
};

constexpr std::size_t kMaxFileBytes = 256 * 1024;

// Names on stderr, once for each contents of the file, the lines that cannot be read (or
// a file too big to be read at all).
LoadedSettings LoadSettings(const std::string& path);
// Writes the store in place of what LoadSettings found there (of that state); a status
// code of the registry's calls.
LONG SaveSettings(const std::string& path, const Store& store, FileState previous);

} // namespace settings
