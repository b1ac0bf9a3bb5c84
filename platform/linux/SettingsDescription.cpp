// What the settings mode tells a person of the settings file: where a setting lives,
// where the value in effect came from, and the lines that cannot be read.
#include "System.h"

#include "registry/SettingOrigin.h"
#include "registry/SettingsFile.h"

#include <cstdio>
#include <string>

namespace sys {
namespace {

// Named each; stderr names as many when the file is read.
const std::size_t kLinesNamed = 10;

std::string PlaceOf(const settings::Origin& origin) {
    return origin.line == 0 ? origin.path : origin.path + ":" + std::to_string(origin.line);
}

// The host's option that gives a setting for one run: its name in lower case.
std::string OptionOf(const char* pszEntry) {
    std::string option = "--";
    for (const char* p = pszEntry; *p != '\0'; ++p)
        option += (*p >= 'A' && *p <= 'Z') ? static_cast<char>(*p - 'A' + 'a') : *p;
    return option;
}

std::string DefaultBecause(const settings::Origin& origin, const char* pszEntry) {
    switch (origin.kind) {
    case settings::OriginKind::NotANumber:
        return PlaceOf(origin) + " is not a dword (a 32-bit number)";
    case settings::OriginKind::NoFile:
        return "there is no settings file, as no home folder is known (HOME and "
               "XDG_CONFIG_HOME are not absolute paths, and no user entry gives one); "
               "only " +
               OptionOf(pszEntry) + " N gives another, for a run";
    case settings::OriginKind::Missing:
        return "there is no " + origin.path;
    case settings::OriginKind::NotAFile:
        return origin.path + " is not a file";
    case settings::OriginKind::Unreadable:
        return origin.path + " cannot be read";
    default:
        return "no line of " + origin.path + " sets it";
    }
}

} // namespace

std::string SettingLocation(const std::string& strSectionPath, const char* pszEntry,
                            unsigned long nValue) {
    const std::string path = settings::SettingsFilePath();
    if (path.empty())
        return path;
    char szHex[16];
    std::snprintf(szHex, sizeof szHex, "%08lx", nValue & 0xFFFFFFFFUL);
    return "the line " + std::string(pszEntry) + "=dword:" + szHex + " (hexadecimal: " + szHex +
           " is " + std::to_string(nValue) + ") in the section [" + strSectionPath + "] of " +
           path + ", which /c " + OptionOf(pszEntry) + " N writes";
}

std::string SettingSource(const std::string& strSectionPath, const char* pszEntry) {
    const settings::Origin origin = settings::OriginOf(strSectionPath, pszEntry);
    switch (origin.kind) {
    case settings::OriginKind::Override:
        return "given with " + OptionOf(pszEntry) + " for this run";
    case settings::OriginKind::FileLine:
        return "from " + PlaceOf(origin);
    default:
        return "the default: " + DefaultBecause(origin, pszEntry);
    }
}

std::string UnreadableSettings() {
    const std::string path = settings::SettingsFilePath();
    if (path.empty())
        return path;
    const std::vector<std::size_t> lines = settings::LoadSettings(path).unreadableLines;
    if (lines.empty())
        return std::string();
    std::string text = "Ignored, as they cannot be read:";
    for (std::size_t i = 0; i < lines.size() && i < kLinesNamed; ++i)
        text += (i == 0 ? " " : ", ") + path + ":" + std::to_string(lines[i]);
    if (lines.size() > kLinesNamed)
        text += ", and " + std::to_string(lines.size() - kLinesNamed) + " more lines";
    return text + ".";
}

} // namespace sys
