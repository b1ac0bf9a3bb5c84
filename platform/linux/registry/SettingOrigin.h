// Where the value in effect of a stored setting comes from, for a person to read: the
// value given for this run, the settings file's line that sets it, or nothing there (the
// default) and why; with the file's lines that cannot be read.
#pragma once

#include "registry/SettingsFormat.h"

#include <cstddef>
#include <string>
#include <vector>

namespace settings {

enum class OriginKind {
    // Given for this run (SettingsOverride.h).
    Override,
    // A line of the file sets it to a 32-bit number.
    FileLine,
    // A line of the file sets it, to a value of another type or size.
    NotANumber,
    // No home, so no settings file.
    NoFile,
    // No file there.
    Missing,
    // Something else in the file's place (a folder, a device).
    NotAFile,
    // A file that cannot be read at all (too big, or not readable).
    Unreadable,
    // The file does not set it under its key.
    NotSet
};

struct Origin {
    OriginKind kind;
    // The settings file; empty for NoFile.
    std::string path;
    // The line that sets it (FileLine, NotANumber), from 1.
    std::size_t line;
    std::vector<std::size_t> unreadableLines;
};

// The value of that name under the key (its path below HKEY_CURRENT_USER), as the
// registry's calls read it. Reading the file names its unreadable lines on stderr, once.
Origin OriginOf(const std::string& keyPath, const std::string& name);

// The number of the text's last line that sets the value (the one that counts, read as
// the whole text is read); 0 when no line does.
std::size_t LineSetting(const std::string& text, const std::string& keyPath,
                        const std::string& name);
// The same, of the file's lines as they were read.
std::size_t LineSetting(const SettingsText& text, const std::string& keyPath,
                        const std::string& name);

} // namespace settings
