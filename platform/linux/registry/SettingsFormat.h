// The settings file's text, read and written whole. One section per key, named by its
// path below HKEY_CURRENT_USER, then one line per value:
//
//   ; comment
//   [Software\Maker\Title\Settings]
//   Speed=dword:0000000f
//   Name=hex(1):32,30,00
//
// "dword:" and 8 hex digits is a REG_DWORD of 4 bytes; "hex(t):" and comma-separated bytes
// is a value of type t (hex) of any length, so every type reads back as it was stored.
// Blank lines and comment lines are skipped; any other line makes the whole text damaged.
#pragma once

#include "Win32Registry.h"

#include <optional>
#include <string>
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
    // False when the key has no such value. The key's section stays, empty.
    bool RemoveValue(const std::string& path, const std::string& name);
    // The key itself or a key below it has a section.
    bool HasKey(const std::string& path) const;
    const std::vector<Section>& Sections() const { return m_sections; }

private:
    std::vector<Section> m_sections;
};

// No value when the text is damaged.
std::optional<Store> ParseSettings(const std::string& text);
std::string FormatSettings(const Store& store);

// Whether a name can be written as a section header or a value line.
bool IsWritableKeyName(const std::string& name);
bool IsWritableValueName(const std::string& name);

} // namespace settings
