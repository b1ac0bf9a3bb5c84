// The settings file's text. One section per key, named by its path below
// HKEY_CURRENT_USER, then one line per value:
//
//   ; comment
//   [Software\Maker\Title\Settings]
//   Speed=dword:0000000f
//   Name=hex(1):32,30,00
//
// "dword:" and 8 hex digits is a REG_DWORD of 4 bytes; "hex(t):" and comma-separated bytes
// is a value of type t (hex) of any length, so every type reads back as it was stored.
// Read as a person edits it, too: a UTF-8 byte order mark, CRLF, blanks around the
// names and the "=", the type word in any case, and a plain decimal number ("Speed=50",
// a REG_DWORD). Blank lines and comment lines are skipped; a line that still cannot be
// read is left out and counted, and the other lines still count.
// Written as the person left it: a write changes only the lines of the value it sets.
#pragma once

#include "Win32Registry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace settings {

struct Value {
    DWORD nType;
    std::vector<BYTE> data;
};

struct NamedValue {
    std::string name;
    Value value;
};

struct Section {
    std::string path;
    std::vector<NamedValue> values;
};

// Key paths and value names compare without regard to (ASCII) case, as the registry's do.
bool SameName(const std::string& a, const std::string& b);

class Store {
public:
    const Value* FindValue(const std::string& path, const std::string& name) const;
    void SetValue(const std::string& path, const std::string& name, const Value& value);
    // The key itself or a key below it has a section.
    bool HasKey(const std::string& path) const;
    const std::vector<Section>& Sections() const { return m_sections; }

private:
    static std::string ValueKey(const std::string& path, const std::string& name);
    void IndexSection(std::size_t at);

    std::vector<Section> m_sections;
    // Lower-case names to places in m_sections, so that a lookup does not search.
    std::unordered_map<std::string, std::size_t> m_sectionIndex;
    std::unordered_map<std::string, std::size_t> m_valueIndex;
};

// The file's lines as they are, so that a write keeps what it does not change: comments,
// blank lines, other and duplicate sections, lines that cannot be read, their order, the
// line breaks and a byte order mark.
class SettingsText {
public:
    enum class Kind { Blank, Comment, Section, BadSection, Value, Unreadable };
    struct Line {
        std::string text; // as in the file, without its '\n'
        Kind kind;
        std::string path; // of the section it opens or belongs to (Section, Value)
        std::string name; // Value only
    };

    SettingsText() = default;
    SettingsText(std::string byteOrderMark, std::vector<Line> lines, bool endsWithBreak);

    // The value's line in effect (its last) gets the new value in place; a value new to
    // the key goes after the last line of the key's last section; a new key's section goes
    // at the end. A file with nothing in it first gets a header that explains the format.
    void SetValue(const std::string& path, const std::string& name, const Value& value);
    // Removes every line of the value; false when there was none. The sections stay.
    bool RemoveValue(const std::string& path, const std::string& name);
    std::string Text() const;
    const std::vector<Line>& Lines() const { return m_lines; }

private:
    std::size_t EndOfSection(std::size_t header) const;
    void Insert(std::size_t at, Line line);
    void AppendSection(const std::string& path, Line value);
    std::string LineEnd() const;

    std::string m_byteOrderMark;
    std::vector<Line> m_lines;
    bool m_endsWithBreak = true;
};

struct ParsedSettings {
    Store store;
    // The numbers (from 1) of the lines that could not be read, in order.
    std::vector<std::size_t> unreadableLines;
    SettingsText text;
};

// In one pass, in time linear in the text's size.
ParsedSettings ParseSettings(const std::string& text);

// Whether a name can be written as a section header or a value line.
bool IsWritableKeyName(const std::string& name);
bool IsWritableValueName(const std::string& name);

} // namespace settings
