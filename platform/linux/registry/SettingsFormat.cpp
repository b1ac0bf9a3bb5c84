#include "registry/SettingsFormat.h"

#include <cstddef>
#include <cstdio>
#include <utility>

namespace settings {
namespace {

const char* const kHeader[] = {
    "; Quibel's per-user settings: one [section] per key below HKEY_CURRENT_USER,",
    "; Name=dword:0000000f for a 32-bit value, Name=hex(t):0a,0b for type t.",
};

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

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Where the text from `from` on begins and ends without its blanks: [first, last).
std::pair<std::size_t, std::size_t> BlankFreeSpan(const std::string& text, std::size_t from) {
    std::size_t first = from;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return {first, last};
}

std::string Trimmed(const std::string& text) {
    const auto span = BlankFreeSpan(text, 0);
    return text.substr(span.first, span.second - span.first);
}

Value DwordValue(DWORD number) {
    Value value{REG_DWORD, {}};
    for (int shift = 0; shift < 32; shift += 8)
        value.data.push_back(static_cast<BYTE>(number >> shift));
    return value;
}

std::optional<Value> ParseDword(const std::string& digits) {
    if (digits.size() != 8)
        return std::nullopt;
    std::optional<DWORD> number = ParseHex(digits);
    if (!number)
        return std::nullopt;
    return DwordValue(*number);
}

// A plain decimal number of 32 bits, as a person writes it: "50".
std::optional<Value> ParseDecimal(const std::string& digits) {
    if (digits.empty() || digits.size() > 10)
        return std::nullopt;
    unsigned long long number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    if (number > 0xFFFFFFFFull)
        return std::nullopt;
    return DwordValue(static_cast<DWORD>(number));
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

// The type word in any case: "dword:", "DWORD:", "Hex(3):".
std::optional<Value> ParseValue(const std::string& text) {
    std::string lowered = Lowered(text.substr(0, 6));
    if (StartsWith(lowered, "dword:"))
        return ParseDword(text.substr(6));
    if (StartsWith(lowered, "hex("))
        return ParseTyped(text.substr(4));
    return ParseDecimal(text);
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

std::string Store::ValueKey(const std::string& path, const std::string& name) {
    return Lowered(path) + '\n' + Lowered(name);
}

void Store::IndexSection(std::size_t at) {
    const Section& section = m_sections[at];
    m_sectionIndex[Lowered(section.path)] = at;
    for (std::size_t i = 0; i < section.values.size(); ++i)
        m_valueIndex[ValueKey(section.path, section.values[i].name)] = i;
}

const Value* Store::FindValue(const std::string& path, const std::string& name) const {
    auto section = m_sectionIndex.find(Lowered(path));
    auto named = m_valueIndex.find(ValueKey(path, name));
    if (section == m_sectionIndex.end() || named == m_valueIndex.end())
        return nullptr;
    return &m_sections[section->second].values[named->second].value;
}

void Store::SetValue(const std::string& path, const std::string& name, const Value& value) {
    auto section = m_sectionIndex.find(Lowered(path));
    if (section == m_sectionIndex.end()) {
        m_sections.push_back({path, {{name, value}}});
        IndexSection(m_sections.size() - 1);
        return;
    }
    std::vector<NamedValue>& values = m_sections[section->second].values;
    auto named = m_valueIndex.find(ValueKey(path, name));
    if (named != m_valueIndex.end()) {
        values[named->second].value = value;
        return;
    }
    m_valueIndex[ValueKey(path, name)] = values.size();
    values.push_back({name, value});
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

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

// "[path]" with blanks allowed inside the brackets; no value when it is not a header.
std::optional<std::string> SectionPath(const std::string& line) {
    if (line.size() < 2 || line.back() != ']')
        return std::nullopt;
    std::string path = Trimmed(line.substr(1, line.size() - 2));
    if (!path.empty() && !IsWritableKeyName(path))
        return std::nullopt;
    return path;
}

using Kind = SettingsText::Kind;

// One line, trimmed, that is neither blank nor a comment, into the store; what it is.
Kind ParseLine(const std::string& line, std::optional<std::string>* path, std::string* name,
               Store* store) {
    if (line[0] == '[') {
        *path = SectionPath(line);
        return path->has_value() ? Kind::Section : Kind::BadSection;
    }
    std::size_t equals = line.find('=');
    if (!*path || equals == std::string::npos || line.find('\0') != std::string::npos)
        return Kind::Unreadable;
    *name = Trimmed(line.substr(0, equals));
    std::optional<Value> value = ParseValue(Trimmed(line.substr(equals + 1)));
    if (name->empty() || !value)
        return Kind::Unreadable;
    store->SetValue(**path, *name, *value);
    return Kind::Value;
}

Kind KindOfLine(const std::string& line, std::optional<std::string>* path, std::string* name,
                Store* store) {
    if (line.empty())
        return Kind::Blank;
    if (line[0] == ';')
        return Kind::Comment;
    return ParseLine(line, path, name, store);
}

// The value's text in a value line replaced, what is around it kept as it was.
void ReplaceValueText(std::string* line, const std::string& value) {
    const auto span = BlankFreeSpan(*line, line->find('=') + 1);
    line->replace(span.first, span.second - span.first, value);
}

} // namespace

ParsedSettings ParseSettings(const std::string& text) {
    ParsedSettings parsed;
    std::optional<std::string> path;
    std::vector<SettingsText::Line> lines;
    const bool hasMark = StartsWith(text, kByteOrderMark);
    std::size_t start = hasMark ? 3 : 0;
    for (std::size_t number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        SettingsText::Line line{text.substr(start, end - start), Kind::Blank, {}, {}};
        start = end + 1;
        line.kind = KindOfLine(Trimmed(line.text), &path, &line.name, &parsed.store);
        if (line.kind == Kind::Unreadable || line.kind == Kind::BadSection)
            parsed.unreadableLines.push_back(number);
        if (line.kind == Kind::Section || line.kind == Kind::Value)
            line.path = *path;
        if (line.kind != Kind::Value)
            line.name.clear();
        lines.push_back(std::move(line));
    }
    bool endsWithBreak = text.empty() || text.back() == '\n';
    parsed.text = SettingsText(hasMark ? kByteOrderMark : "", std::move(lines), endsWithBreak);
    return parsed;
}

SettingsText::SettingsText(std::string byteOrderMark, std::vector<Line> lines, bool endsWithBreak)
    : m_byteOrderMark(std::move(byteOrderMark)), m_lines(std::move(lines)),
      m_endsWithBreak(endsWithBreak) {}

void SettingsText::SetValue(const std::string& path, const std::string& name, const Value& value) {
    const std::string text = FormatValue(value);
    std::optional<std::size_t> header;
    for (std::size_t i = m_lines.size(); i-- > 0;) {
        Line& line = m_lines[i];
        if (line.kind == Kind::Value && SameName(line.path, path) && SameName(line.name, name)) {
            ReplaceValueText(&line.text, text);
            return;
        }
        if (!header && line.kind == Kind::Section && SameName(line.path, path))
            header = i;
    }
    Line line{name + "=" + text + LineEnd(), Kind::Value, path, name};
    if (header)
        Insert(EndOfSection(*header), std::move(line));
    else
        AppendSection(path, std::move(line));
}

bool SettingsText::RemoveValue(const std::string& path, const std::string& name) {
    std::size_t before = m_lines.size();
    std::vector<Line> kept;
    kept.reserve(before);
    for (Line& line : m_lines)
        if (line.kind != Kind::Value || !SameName(line.path, path) || !SameName(line.name, name))
            kept.push_back(std::move(line));
    m_lines = std::move(kept);
    return m_lines.size() != before;
}

std::string SettingsText::Text() const {
    std::string text = m_byteOrderMark;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        text += m_lines[i].text;
        if (i + 1 < m_lines.size() || m_endsWithBreak)
            text += '\n';
    }
    return text;
}

// After the section's last line that is not blank: blank lines before the next section
// stay where they are.
std::size_t SettingsText::EndOfSection(std::size_t header) const {
    std::size_t last = header;
    for (std::size_t i = header + 1; i < m_lines.size(); ++i) {
        Kind kind = m_lines[i].kind;
        if (kind == Kind::Section || kind == Kind::BadSection)
            break;
        if (kind != Kind::Blank)
            last = i;
    }
    return last + 1;
}

void SettingsText::Insert(std::size_t at, Line line) {
    if (at == m_lines.size())
        m_endsWithBreak = true;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void SettingsText::AppendSection(const std::string& path, Line value) {
    std::vector<Line> added;
    if (m_lines.empty()) {
        for (const char* comment : kHeader)
            added.push_back({comment + LineEnd(), Kind::Comment, {}, {}});
    }
    if (!added.empty() || m_lines.back().kind != Kind::Blank)
        added.push_back({LineEnd(), Kind::Blank, {}, {}});
    added.push_back({"[" + path + "]" + LineEnd(), Kind::Section, path, {}});
    added.push_back(std::move(value));
    for (Line& line : added)
        Insert(m_lines.size(), std::move(line));
}

// "\r" where the file's lines end in CRLF, so that added lines end as the others do.
std::string SettingsText::LineEnd() const {
    bool crlf = !m_lines.empty() && !m_lines[0].text.empty() && m_lines[0].text.back() == '\r';
    return crlf ? "\r" : "";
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
