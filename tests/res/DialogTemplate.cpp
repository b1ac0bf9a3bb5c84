#include "DialogTemplate.h"

#include <cstring>

// Reads little-endian fields from the template's bytes, failing instead of reading past them.
class DialogTemplate::Reader {
public:
    Reader(const std::vector<unsigned char>& bytes, std::string& error)
        : m_bytes(bytes), m_error(error) {}

    template <typename T> bool Read(T& value, const char* what) {
        if (m_pos + sizeof(T) > m_bytes.size()) {
            m_error =
                std::string("template ends in ") + what + " at offset " + std::to_string(m_pos);
            return false;
        }
        std::memcpy(&value, m_bytes.data() + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return true;
    }

    bool String(std::wstring& text, const char* what) {
        text.clear();
        for (WORD c = 0; Read(c, what);) {
            if (c == 0) {
                return true;
            }
            text.push_back(static_cast<wchar_t>(c));
        }
        return false;
    }

    bool Name(NameOrOrdinal& name, const char* what) {
        WORD first = 0;
        if (!Read(first, what)) {
            return false;
        }
        name = {};
        if (first == 0x0000) {
            return true;
        }
        if (first == 0xFFFF) {
            name.bOrdinal = true;
            return Read(name.ordinal, what);
        }
        name.text.push_back(static_cast<wchar_t>(first));
        std::wstring rest;
        if (!String(rest, what)) {
            return false;
        }
        name.text += rest;
        return true;
    }

    void AlignToDword() { m_pos = (m_pos + 3) & ~static_cast<std::size_t>(3); }
    void Skip(std::size_t n) { m_pos += n; }
    bool WithinData() const { return m_pos <= m_bytes.size(); }

private:
    const std::vector<unsigned char>& m_bytes;
    std::string& m_error;
    std::size_t m_pos = 0;
};

bool DialogTemplate::Read(const std::vector<unsigned char>& bytes, DialogTemplate& d,
                          std::string& error) {
    Reader r(bytes, error);
    if (!r.Read(d.style, "style") || !r.Read(d.exStyle, "extended style")) {
        return false;
    }
    if ((d.style & 0xFFFF0000u) == 0xFFFF0000u) {
        error = "an extended template (DLGTEMPLATEEX)";
        return false;
    }
    bool ok = r.Read(d.count, "control count") && r.Read(d.x, "x") && r.Read(d.y, "y") &&
              r.Read(d.cx, "width") && r.Read(d.cy, "height") && r.Name(d.menu, "menu") &&
              r.Name(d.className, "class") && r.String(d.title, "caption");
    if (ok && (d.style & DS_SETFONT) != 0) {
        ok = r.Read(d.pointSize, "point size") && r.String(d.face, "font name");
    }
    d.items.clear();
    for (WORD i = 0; ok && i < d.count; ++i) {
        Item item;
        r.AlignToDword();
        ok = r.Read(item.style, "control style") && r.Read(item.exStyle, "control ex-style") &&
             r.Read(item.x, "control x") && r.Read(item.y, "control y") &&
             r.Read(item.cx, "control width") && r.Read(item.cy, "control height") &&
             r.Read(item.id, "control id") && r.Name(item.className, "control class") &&
             r.Name(item.title, "control text") && r.Read(item.extraBytes, "creation data size");
        r.Skip(item.extraBytes);
        ok = ok && r.WithinData();
        if (!ok && error.empty()) {
            error = "creation data of control " + std::to_string(i + 1) + " runs past the end";
        }
        d.items.push_back(item);
    }
    return ok;
}
