// The settings file as a person edits it by hand, read through the registry's calls: each
// way of writing a value reads as meant, and a line that cannot be read is named on
// stderr (file and line) while the other lines still count.
#include "SettingsFolder.h"

#include "Win32Registry.h"
#include "registry/SettingsFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::SettingsFolder;
using testsupport::WriteWholeFile;

const char kSettingsPath[] = "Software\\Corvane\\Quibel Configuration Screen Saver\\Settings";
const std::string kSection = std::string("[") + kSettingsPath + "]";
const std::string kBom = "\xEF\xBB\xBF";

struct ReadSpeed {
    LONG status;
    DWORD nType;
    DWORD value;
};

ReadSpeed QuerySpeed() {
    ReadSpeed read{ERROR_INVALID_HANDLE, REG_NONE, 0};
    HKEY hKey = nullptr;
    read.status = RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsPath, 0, nullptr, 0, KEY_READ,
                                  nullptr, &hKey, nullptr);
    if (read.status != ERROR_SUCCESS)
        return read;
    DWORD nSize = sizeof read.value;
    read.status = RegQueryValueExA(hKey, "Speed", nullptr, &read.nType,
                                   reinterpret_cast<BYTE*>(&read.value), &nSize);
    RegCloseKey(hKey);
    return read;
}

// What stderr says of the lines of a file that cannot be read.
std::string UnreadableMessage(const std::string& file, const std::vector<std::size_t>& lines) {
    std::string text;
    for (std::size_t line : lines)
        text += "quibel: " + file + ":" + std::to_string(line) +
                ": this line cannot be read; it is ignored\n";
    return text;
}

struct HandEdited {
    const char* name;
    std::string bytes;
    // The Speed read, a REG_DWORD; no value when none is found.
    std::optional<DWORD> speed;
    std::vector<std::size_t> unreadableLines;
};

std::vector<HandEdited> HandEditedFiles() {
    const std::string s = kSection;
    return {
        {"UTF-8 byte order mark", kBom + s + "\nSpeed=dword:00000065\n", 101, {}},
        {"CRLF lines", s + "\r\nSpeed=dword:00000065\r\n", 101, {}},
        {"spaces around =", s + "\nSpeed = dword:00000065\n", 101, {}},
        {"tabs around the name and =", s + "\n\tSpeed\t=\tdword:00000065\n", 101, {}},
        {"blanks around and inside the section's brackets",
         " \t[ " + std::string(kSettingsPath) + "\t] \nSpeed=dword:00000065\n",
         101,
         {}},
        {"a trailing blank", s + "\nSpeed=dword:00000065 \n", 101, {}},
        {"a trailing tab and CR", s + "\r\nSpeed=dword:00000065\t\r\n", 101, {}},
        {"trailing blank lines", s + "\nSpeed=dword:00000065\n\n  \n\t\r\n", 101, {}},
        {"no newline at the end", s + "\nSpeed=dword:00000065", 101, {}},
        {"DWORD: in capitals", s + "\nSpeed=DWORD:00000065\n", 101, {}},
        {"Dword: in mixed case", s + "\nSpeed=Dword:00000065\n", 101, {}},
        {"HEX(4): in capitals", s + "\nSpeed=HEX(4):65,00,00,00\n", 101, {}},
        {"decimal Speed=50", s + "\nSpeed=50\n", 50, {}},
        {"decimal with blanks, BOM and CRLF", kBom + s + "\r\n Speed = 50 \r\n", 50, {}},
        {"decimal 0", s + "\nSpeed=0\n", 0, {}},
        {"decimal 4294967295", s + "\nSpeed=4294967295\n", 0xFFFFFFFF, {}},
        {"decimal 007", s + "\nSpeed=007\n", 7, {}},
        {"decimal 4294967296, too big", s + "\nSpeed=4294967296\n", std::nullopt, {2}},
        {"decimal -5", s + "\nSpeed=-5\n", std::nullopt, {2}},
        {"decimal 5x", s + "\nSpeed=5x\n", std::nullopt, {2}},
        {"dword of 2 digits", s + "\nSpeed=dword:65\n", std::nullopt, {2}},
        {"an unreadable line among good ones",
         s + "\nOther=1\nthis line means nothing\nSpeed=dword:00000065\n; fine\n",
         101,
         {3}},
        {"an unreadable line after the Speed",
         s + "\nSpeed=dword:00000065\nSpeed=dword:\n",
         101,
         {3}},
        {"a name only, and = with no name", s + "\nSpeed\n = 5\nSpeed=9\n", 9, {2, 3}},
        {"a NUL in another line", s + "\nOther=1" + std::string(1, '\0') + "\nSpeed=50\n", 50, {2}},
        {"a damaged header: the values under it do not count",
         s + "\nSpeed=1\n[Software\\\\Corvane]\nSpeed=dword:00000065\n" + s + "\nOther=2\n",
         1,
         {3, 4}},
        {"a value before any section", "Speed=5\n" + s + "\nOther=1\n", std::nullopt, {1}},
        {"a duplicate: the last one counts", s + "\nSpeed=5\nspeed = 6\n", 6, {}},
        {"empty file", "", std::nullopt, {}},
        {"only a byte order mark", kBom, std::nullopt, {}},
        {"only a byte order mark and CRLF", kBom + "\r\n", std::nullopt, {}},
    };
}

TEST(SettingsReading, HandEditedFilesReadAsMeant) {
    for (const HandEdited& c : HandEditedFiles()) {
        SettingsFolder folder;
        WriteWholeFile(folder.File(), c.bytes);
        testing::internal::CaptureStderr();
        ReadSpeed read = QuerySpeed();
        std::string told = testing::internal::GetCapturedStderr();
        if (c.speed && read.status != ERROR_SUCCESS) {
            ADD_FAILURE() << c.name << ": Speed not found (status " << read.status << ")";
        } else if (c.speed) {
            EXPECT_EQ(read.nType, static_cast<DWORD>(REG_DWORD)) << c.name << ": type";
            EXPECT_EQ(read.value, *c.speed) << c.name << ": Speed";
        } else {
            EXPECT_EQ(read.status, ERROR_FILE_NOT_FOUND)
                << c.name << ": a Speed read (" << read.value << ") where none should be";
        }
        EXPECT_EQ(told, UnreadableMessage(folder.File(), c.unreadableLines))
            << c.name << ": what stderr says";
    }
}

TEST(SettingsReading, UnreadableLinesAreToldOnceForTheSameFile) {
    SettingsFolder folder;
    WriteWholeFile(folder.File(), kSection + "\njunk\nSpeed=3\n");
    testing::internal::CaptureStderr();
    QuerySpeed();
    QuerySpeed();
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(told, UnreadableMessage(folder.File(), {2})) << "two reads of one file";

    WriteWholeFile(folder.File(), kSection + "\nSpeed=3\n\nmore junk\n");
    testing::internal::CaptureStderr();
    QuerySpeed();
    told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(told, UnreadableMessage(folder.File(), {4})) << "the file edited again";
}

TEST(SettingsReading, ManyUnreadableLinesAreToldInShort) {
    SettingsFolder folder;
    std::string bytes = kSection + "\n";
    for (int i = 0; i < 25; ++i)
        bytes += "junk\n";
    WriteWholeFile(folder.File(), bytes + "Speed=4\n");
    testing::internal::CaptureStderr();
    ReadSpeed read = QuerySpeed();
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(read.value, 4u) << "the Speed after 25 unreadable lines";
    std::vector<std::size_t> first{2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(told, UnreadableMessage(folder.File(), first) + "quibel: " + folder.File() +
                        ": 15 more lines cannot be read; they are ignored\n")
        << "25 unreadable lines";
}

TEST(SettingsReading, TooBigFileIsToldAndNotRead) {
    SettingsFolder folder;
    WriteWholeFile(folder.File(), kSection + "\nSpeed=5\n;" + std::string(300 * 1024, 'x'));
    testing::internal::CaptureStderr();
    ReadSpeed read = QuerySpeed();
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(read.status, ERROR_FILE_NOT_FOUND) << "a Speed read from a file too big";
    EXPECT_EQ(told,
              "quibel: " + folder.File() + " is larger than 262144 bytes; none of it is read\n")
        << "what stderr says";
}

// As big as a settings file may be: 12,416 values of 21 bytes a line.
const std::size_t kBigValues = 12416;

std::string BigFile() {
    std::string text = kSection + "\n";
    char line[32];
    for (std::size_t i = 0; i < kBigValues; ++i) {
        std::snprintf(line, sizeof line, "V%04zx=dword:%08zx\n", i, i * 7);
        text += line;
    }
    return text;
}

TEST(SettingsReading, BigFileReadsWhole) {
    std::string text = BigFile();
    ASSERT_LE(text.size(), 256u * 1024u) << "the file is larger than a settings file may be";
    settings::ParsedSettings parsed = settings::ParseSettings(text);
    EXPECT_TRUE(parsed.unreadableLines.empty()) << "unreadable lines in the big file";
    ASSERT_EQ(parsed.store.Sections().size(), 1u) << "sections";
    EXPECT_EQ(parsed.store.Sections()[0].values.size(), kBigValues) << "values";
    char name[8];
    for (std::size_t i = 0; i < kBigValues; ++i) {
        std::snprintf(name, sizeof name, "v%04zx", i);
        const settings::Value* value = parsed.store.FindValue(kSettingsPath, name);
        ASSERT_NE(value, nullptr) << name << " not found";
        DWORD number = static_cast<DWORD>(value->data[0] | (value->data[1] << 8) |
                                          (value->data[2] << 16) | (value->data[3] << 24));
        ASSERT_EQ(number, static_cast<DWORD>(i * 7)) << name;
    }
}

} // namespace
