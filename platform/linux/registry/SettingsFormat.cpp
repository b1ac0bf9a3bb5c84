#include "registry/SettingsFormat.h"

#include <cstdio>

namespace settings {
namespace {

const char kHeader[] =
    "; Quibel's per-user settings: one [section] per key below HKEY_CURRENT_USER,\n"
    "; Name=dword:0000000f for a 32-bit value, Name=hex(t):0a,0b for type t.\n";

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(const std::string& text) {
    std::string lowered = text;
    for (char& c : lowered)
        c = LowerAscii(c);
    return lowered;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = LowerAscii(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Exactly 1 to 8 hex digits.
std::optional<DWORD> ParseHex(const std::string& digits) {
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    DWORD value = 0;
    for (char c : digits) {
        int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = (value << 4) | static_cast<DWORD>(digit);
    }
    return value;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::optional<Value> ParseDword(const std::string& digits) {
    if (digits.size() != 8)
        return std::nullopt;
    std::optional<DWORD> number = ParseHex(digits);
    if (!number)
        return std::nullopt;
    Value value{REG_DWORD, {}};
    for (int shift = 0; shift < 32; shift += 8)
        value.data.push_back(static_cast<BYTE>(*number >> shift));
    return value;
}

// "t):0a,0b" after "hex(".
std::optional<Value> ParseTyped(const std::string& text) {
    std::size_t close = text.find("):");
    if (close == std::string::npos)
        return std::nullopt;
    std::optional<DWORD> type = ParseHex(text.substr(0, close));
    if (!type)
        return std::nullopt;
    Value value{*type, {}};
    std::string bytes = text.substr(close + 2);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        if (at + 2 > bytes.size())
            return std::nullopt;
        std::optional<DWORD> byte = ParseHex(bytes.substr(at, 2));
        bool last = at + 2 == bytes.size();
        if (!byte || (!last && (bytes[at + 2] != ',' || at + 3 == bytes.size())))
            return std::nullopt;
        value.data.push_back(static_cast<BYTE>(*byte));
    }
    return value;
}

std::optional<Value> ParseValue(const std::string& text) {
    if (StartsWith(text, "dword:"))
        return ParseDword(text.substr(6));
    if (StartsWith(text, "hex("))
        return ParseTyped(text.substr(4));
    return std::nullopt;
}

std::string FormatValue(const Value& value) {
    char buffer[16];
    if (value.nType == REG_DWORD && value.data.size() == 4) {
        DWORD number = 0;
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | value.data[static_cast<std::size_t>(i)];
        std::snprintf(buffer, sizeof buffer, "%08x", static_cast<unsigned>(number));
        return std::string("dword:") + buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(value.nType));
    std::string text = std::string("hex(") + buffer + "):";
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, i == 0 ? "%02x" : ",%02x", value.data[i]);
        text += buffer;
    }
    return text;
}

bool HasLineBreakOrNul(const std::string& name) {
    return name.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

} // namespace

bool SameName(const std::string& a, const std::string& b) {
    return Lowered(a) == Lowered(b);
}

const Value* Store::FindValue(const std::string& path, const std::string& name) const {
    const Value* found = nullptr;
    for (const Section& section : m_sections) {
        if (!SameName(section.path, path))
            continue;
        for (const NamedValue& named : section.values)
            if (SameName(named.name, name))
                found = &named.value;
    }
    return found;
}

void Store::SetValue(const std::string& path, const std::string& name, const Value& value) {
    for (Section& section : m_sections) {
        if (!SameName(section.path, path))
            continue;
        for (NamedValue& named : section.values)
            if (SameName(named.name, name)) {
                named.value = value;
                return;
            }
        section.values.push_back({name, value});
        return;
    }
    m_sections.push_back({path, {{name, value}}});
}

bool Store::RemoveValue(const std::string& path, const std::string& name) {
    for (Section& section : m_sections) {
        if (!SameName(section.path, path))
            continue;
        for (auto it = section.values.begin(); it != section.values.end(); ++it)
            if (SameName(it->name, name)) {
                section.values.erase(it);
                return true;
            }
    }
    return false;
}

bool Store::HasKey(const std::string& path) const {
    std::string key = Lowered(path);
    for (const Section& section : m_sections) {
        std::string other = Lowered(section.path);
        if (other == key || StartsWith(other, key + "\\"))
            return true;
    }
    return false;
}

std::optional<Store> ParseSettings(const std::string& text) {
    if (text.find('\0') != std::string::npos)
        return std::nullopt;
    Store store;
    std::optional<std::string> path;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            if (line.back() != ']' || line.size() < 2)
                return std::nullopt;
            path = line.substr(1, line.size() - 2);
            if (!path->empty() && !IsWritableKeyName(*path))
                return std::nullopt;
            continue;
        }
        std::size_t equals = line.find('=');
        if (!path || equals == 0 || equals == std::string::npos)
            return std::nullopt;
        std::optional<Value> value = ParseValue(line.substr(equals + 1));
        if (!value)
            return std::nullopt;
        store.SetValue(*path, line.substr(0, equals), *value);
    }
    return store;
}

std::string FormatSettings(const Store& store) {
    std::string text = kHeader;
    for (const Section& section : store.Sections()) {
        text += "\n[" + section.path + "]\n";
        for (const NamedValue& named : section.values)
            text += named.name + "=" + FormatValue(named.value) + "\n";
    }
    return text;
}

bool IsWritableKeyName(const std::string& name) {
    if (name.empty() || HasLineBreakOrNul(name) || name.find_first_of("[]") != std::string::npos)
        return false;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = name.find('\\', start);
        if (end == start)
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
        if (start == name.size())
            return false;
    }
}

bool IsWritableValueName(const std::string& name) {
    return !name.empty() && !HasLineBreakOrNul(name) && name.find('=') == std::string::npos &&
           name[0] != '[' && name[0] != ';';
}

} // namespace settings
