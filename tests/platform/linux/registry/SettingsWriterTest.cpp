// The writer's changes to the text of the settings file: the lines of the value it sets
// or removes change, and nothing else does.
#include "registry/SettingsFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

const char kHeader[] =
    "; Quibel's per-user settings: one [section] per key below HKEY_CURRENT_USER,\n"
    "; Name=dword:0000000f for a 32-bit value, Name=hex(t):0a,0b for type t.\n";

settings::Value Dword(DWORD number) {
    return {REG_DWORD,
            {static_cast<BYTE>(number), static_cast<BYTE>(number >> 8),
             static_cast<BYTE>(number >> 16), static_cast<BYTE>(number >> 24)}};
}

struct EditCase {
    const char* name;
    std::string before;
    const char* path;
    const char* valueName;
    // The value set; none to remove it.
    std::optional<DWORD> value;
    std::string after;
};

const EditCase kEdits[] = {
    {"a value replaced in place, comments, blank lines and other sections kept",
     "; mine\n\n[Other]\nX=dword:00000001\n\n[S]\n; how fast\nSpeed=dword:0000000f\n"
     "Name=hex(1):61,00\n\n[Later]\n",
     "S", "Speed", 5,
     "; mine\n\n[Other]\nX=dword:00000001\n\n[S]\n; how fast\nSpeed=dword:00000005\n"
     "Name=hex(1):61,00\n\n[Later]\n"},
    {"the blanks, the name's case and CRLF around a replaced value kept",
     "[S]\r\n  SPEED = 15 \t\r\n", "S", "Speed", 5, "[S]\r\n  SPEED = dword:00000005 \t\r\n"},
    {"a new value after its section's last line, before the blank lines",
     "[S]\nSpeed=dword:00000001\n; end of S\n\n\n[T]\nA=1\n", "S", "Name", 2,
     "[S]\nSpeed=dword:00000001\n; end of S\nName=dword:00000002\n\n\n[T]\nA=1\n"},
    {"a duplicate section: the line in effect (the last) replaced",
     "[S]\nSpeed=1\n[T]\n[s]\nSpeed=2\n", "S", "Speed", 3,
     "[S]\nSpeed=1\n[T]\n[s]\nSpeed=dword:00000003\n"},
    {"a duplicate section: a new value in the key's last section", "[S]\nA=1\n[s]\n\n[T]\n", "S",
     "B", 3, "[S]\nA=1\n[s]\nB=dword:00000003\n\n[T]\n"},
    {"empty sections and lines that cannot be read kept",
     "[Empty]\n[S]\nthis means nothing\nSpeed=1\n[]\n", "S", "Speed", 7,
     "[Empty]\n[S]\nthis means nothing\nSpeed=dword:00000007\n[]\n"},
    {"a value that cannot be read is left as it is, the new one after it",
     "[S]\nSpeed=dword:0000001\n", "S", "Speed", 5,
     "[S]\nSpeed=dword:0000001\nSpeed=dword:00000005\n"},
    {"a new value before a header that cannot be read, not in its section",
     "[S]\nA=1\n[broken\nB=2\n", "S", "C", 4, "[S]\nA=1\nC=dword:00000004\n[broken\nB=2\n"},
    {"a new key's section at the end, after a blank line; the last line gets its break", "[T]\nA=1",
     "S", "Speed", 5, "[T]\nA=1\n\n[S]\nSpeed=dword:00000005\n"},
    {"a byte order mark kept, the added lines in CRLF as the file's are",
     "\xEF\xBB\xBF[T]\r\nA=1\r\n", "S", "Speed", 5,
     "\xEF\xBB\xBF[T]\r\nA=1\r\n\r\n[S]\r\nSpeed=dword:00000005\r\n"},
    {"an empty file gets the header that explains the format", "", "S", "Speed", 5,
     std::string(kHeader) + "\n[S]\nSpeed=dword:00000005\n"},
    {"a removed value: its every line in each of its key's sections, the sections kept",
     "[S]\nSpeed=1\n; c\n[X]\nSpeed=2\n[s]\nspeed=3\nA=4\n", "S", "Speed", std::nullopt,
     "[S]\n; c\n[X]\nSpeed=2\n[s]\nA=4\n"},
};

TEST(SettingsWriter, ChangesOnlyTheLinesOfTheValue) {
    for (const EditCase& c : kEdits) {
        settings::SettingsText text = settings::ParseSettings(c.before).text;
        if (c.value) {
            text.SetValue(c.path, c.valueName, Dword(*c.value));
        } else {
            EXPECT_TRUE(text.RemoveValue(c.path, c.valueName)) << c.name << ": nothing removed";
        }
        EXPECT_EQ(text.Text(), c.after) << c.name;

        settings::ParsedSettings again = settings::ParseSettings(text.Text());
        const settings::Value* read = again.store.FindValue(c.path, c.valueName);
        if (c.value) {
            ASSERT_NE(read, nullptr) << c.name << ": the value does not read back";
            EXPECT_EQ(read->data, Dword(*c.value).data) << c.name << ": the value read back";
        } else {
            EXPECT_EQ(read, nullptr) << c.name << ": the removed value still reads";
        }
    }
}

TEST(SettingsWriter, RemovingWhatIsNotThereChangesNothing) {
    const std::string before = "; c\n[S]\nA=1\nSpeed=dword:0000001\n[T]\nSpeed=1\n";
    settings::SettingsText text = settings::ParseSettings(before).text;
    EXPECT_FALSE(text.RemoveValue("S", "Speed")) << "a line that cannot be read was removed";
    EXPECT_FALSE(text.RemoveValue("U", "A")) << "a value of a key with no section";
    EXPECT_EQ(text.Text(), before) << "the text after removing nothing";
}

} // namespace
