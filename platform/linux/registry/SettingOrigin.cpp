#include "registry/SettingOrigin.h"

#include "registry/SettingsFile.h"
#include "registry/SettingsOverride.h"

#include <vector>

namespace settings {
namespace {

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
    return LineSetting(ParseSettings(text).text, keyPath, name);
}

std::size_t LineSetting(const SettingsText& text, const std::string& keyPath,
                        const std::string& name) {
    const std::vector<SettingsText::Line>& lines = text.Lines();
    for (std::size_t i = lines.size(); i > 0; --i) {
        const SettingsText::Line& line = lines[i - 1];
        if (line.kind == SettingsText::Kind::Value && SameName(line.path, keyPath) &&
            SameName(line.name, name))
            return i;
    }
    return 0;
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
    origin.line = loaded.wholeText ? LineSetting(loaded.text, keyPath, name) : 0;
    return origin;
}

} // namespace settings
