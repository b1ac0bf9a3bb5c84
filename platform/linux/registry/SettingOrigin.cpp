#include "registry/SettingOrigin.h"

#include "registry/SettingsFile.h"
#include "registry/SettingsOverride.h"

#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {
namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

// The section of the probe value, or none when the probe was read in no section.
std::optional<std::string> SectionHolding(const Store& store, const std::string& probe) {
    for (const Section& section : store.Sections())
        for (const NamedValue& named : section.values)
            if (SameName(named.name, probe))
                return section.path;
    return std::nullopt;
}

struct LineRead {
    bool bSetsValue;
    // The section the next line is read in.
    std::optional<std::string> section;
};

// One line read by the file's own reader, after a header for the section it is in and
// before a probe value: the probe's section is the one the line leaves the reading in.
LineRead ReadOneLine(const std::optional<std::string>& section, const std::string& line,
                     const std::string& name) {
    const std::string probe = name + "+";
    std::string text = section ? "[" + *section + "]\n" : std::string();
    text += line + "\n" + probe + "=0\n";
    Store store = ParseSettings(text).store;
    bool bSets = section && store.FindValue(*section, name) != nullptr;
    return {bSets, SectionHolding(store, probe)};
}

// The file's bytes when it is a regular file that reads whole; none otherwise.
std::optional<std::string> FileText(const std::string& path) {
    // Non-blocking: a pipe put in the file's place must not hang the reader.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::string text;
    bool bRead = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    char buffer[8192];
    while (bRead && text.size() <= kMaxFileBytes) {
        ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            bRead = count == 0;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    close(fd);
    if (!bRead || text.size() > kMaxFileBytes)
        return std::nullopt;
    return text;
}

bool IsNumber(const Value& value) {
    return value.nType == REG_DWORD && value.data.size() == sizeof(DWORD);
}

OriginKind KindOfEmpty(const LoadedSettings& loaded) {
    switch (loaded.state) {
    case FileState::Missing:
        return OriginKind::Missing;
    case FileState::NotAFile:
        return OriginKind::NotAFile;
    case FileState::Damaged:
        return loaded.unreadableLines.empty() ? OriginKind::Unreadable : OriginKind::NotSet;
    case FileState::Sound:
        break;
    }
    return OriginKind::NotSet;
}

} // namespace

std::size_t LineSetting(const std::string& text, const std::string& keyPath,
                        const std::string& name) {
    std::size_t found = 0;
    std::optional<std::string> section;
    std::size_t start = text.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    for (std::size_t number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        LineRead read = ReadOneLine(section, text.substr(start, end - start), name);
        if (read.bSetsValue && SameName(*section, keyPath))
            found = number;
        section = read.section;
        start = end + 1;
    }
    return found;
}

Origin OriginOf(const std::string& keyPath, const std::string& name) {
    Origin origin{OriginKind::Override, SettingsFilePath(), 0, {}};
    if (FindOverride(name) != nullptr)
        return origin;
    if (origin.path.empty()) {
        origin.kind = OriginKind::NoFile;
        return origin;
    }
    LoadedSettings loaded = LoadSettings(origin.path);
    origin.unreadableLines = loaded.unreadableLines;
    const Value* value = loaded.store.FindValue(keyPath, name);
    if (value == nullptr) {
        origin.kind = KindOfEmpty(loaded);
        return origin;
    }
    origin.kind = IsNumber(*value) ? OriginKind::FileLine : OriginKind::NotANumber;
    std::optional<std::string> text = FileText(origin.path);
    origin.line = text ? LineSetting(*text, keyPath, name) : 0;
    return origin;
}

} // namespace settings
