// Where the value in effect came from: the number of the file's line that sets it, read
// as the whole file is read, or why no line does.
#include "SettingsFolder.h"

#include "registry/SettingOrigin.h"
#include "registry/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using settings::OriginKind;
using testsupport::SettingsFolder;
using testsupport::WriteWholeFile;

const char kKey[] = "Software\\Corvane\\Quibel Configuration Screen Saver\\Settings";
const std::string kSection = std::string("[") + kKey + "]\n";

struct LineCase {
    const char* name;
    std::string text;
    // 0: no line sets it.
    std::size_t line;
};

TEST(LineSetting, IsTheLastLineThatSetsTheValueUnderItsKey) {
    const std::string s = kSection;
    const LineCase cases[] = {
        {"the only line, no newline at the end", s + "Speed=1", 2},
        {"after a comment and a blank line", "; mine\n\n" + s + "Speed=1\n", 4},
        {"the last of two", s + "Speed=1\nSpeed=2\n", 3},
        {"the key's section again, after another",
         s + "Speed=1\n[Other]\nSpeed=2\n" + s + "Speed=3\n", 6},
        {"not a later line of another section", s + "Speed=1\n[Other]\nSpeed=2\n", 2},
        {"only another section sets it", "[Other]\nSpeed=1\n", 0},
        {"a key below the key's", "[" + std::string(kKey) + "\\Below]\nSpeed=1\n", 0},
        {"before any section", "Speed=1\n" + s, 0},
        {"a broken header ends the section", s + "[Other\nSpeed=1\n", 0},
        {"the section's name in another case, blanks inside the brackets",
         "[ software\\corvane\\QUIBEL configuration screen saver\\settings ]\nSpeed=1\n", 2},
        {"the name in another case, blanks around it", s + "\t SPEED = 7 \n", 2},
        {"an unreadable line before it", s + "Speed: 5\nSpeed=1\n", 3},
        {"an unreadable Speed line after it", s + "Speed=1\nSpeed=dword:65\n", 2},
        {"a NUL in the line", s + "Speed=1" + std::string(1, '\0') + "\n", 0},
        {"a byte order mark and CRLF lines",
         "\xEF\xBB\xBF[" + std::string(kKey) + "]\r\nSpeed=1\r\n", 2},
        {"a section named like the value line", s + "[Speed=1]\nSpeed=1\n", 0},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(settings::LineSetting(c.text, kKey, "Speed"), c.line) << c.name;
}

struct OriginCase {
    const char* name;
    // The file's bytes; "/" for a folder in its place, empty for no file.
    std::string text;
    OriginKind kind;
    std::size_t line;
    std::vector<std::size_t> unreadableLines;
};

const char* KindName(OriginKind kind) {
    switch (kind) {
    case OriginKind::Override:
        return "Override";
    case OriginKind::FileLine:
        return "FileLine";
    case OriginKind::NotANumber:
        return "NotANumber";
    case OriginKind::NoFile:
        return "NoFile";
    case OriginKind::Missing:
        return "Missing";
    case OriginKind::NotAFile:
        return "NotAFile";
    case OriginKind::Unreadable:
        return "Unreadable";
    case OriginKind::NotSet:
        return "NotSet";
    }
    return "?";
}

void MakeFile(const SettingsFolder& folder, const std::string& text) {
    std::filesystem::remove_all(folder.File());
    std::filesystem::create_directories(folder.Folder());
    if (text == "/")
        std::filesystem::create_directory(folder.File());
    else if (!text.empty())
        WriteWholeFile(folder.File(), text);
}

TEST(OriginOf, NamesTheLineOrWhyThereIsNone) {
    SettingsFolder folder;
    const std::string s = kSection;
    const OriginCase cases[] = {
        {"no file", "", OriginKind::Missing, 0, {}},
        {"a folder in its place", "/", OriginKind::NotAFile, 0, {}},
        {"a dword", s + "Speed=dword:00000032\n", OriginKind::FileLine, 2, {}},
        {"hex(4) of 4 bytes, a dword",
         s + "Speed=hex(4):32,00,00,00\n",
         OriginKind::FileLine,
         2,
         {}},
        {"text", s + "Speed=hex(1):35,00\n", OriginKind::NotANumber, 2, {}},
        {"a dword of 2 bytes", s + "Speed=hex(4):32,00\n", OriginKind::NotANumber, 2, {}},
        {"another section only", "[Other]\nSpeed=1\n", OriginKind::NotSet, 0, {}},
        {"a line of junk before it", s + "junk\nSpeed=1\n", OriginKind::FileLine, 3, {2}},
        {"junk only", "junk\n", OriginKind::NotSet, 0, {1}},
        {"too big to be read",
         s + "Speed=1\n" + std::string(settings::kMaxFileBytes, ';'),
         OriginKind::Unreadable,
         0,
         {}},
    };
    for (const OriginCase& c : cases) {
        MakeFile(folder, c.text);
        const settings::Origin origin = settings::OriginOf(kKey, "Speed");
        EXPECT_STREQ(KindName(origin.kind), KindName(c.kind)) << c.name;
        EXPECT_EQ(origin.path, folder.File()) << c.name;
        EXPECT_EQ(origin.line, c.line) << c.name << ": the line that sets it";
        EXPECT_EQ(origin.unreadableLines, c.unreadableLines) << c.name << ": unreadable lines";
    }
}

} // namespace
