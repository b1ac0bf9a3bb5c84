#include "module/ResourceKey.h"

#include "Win32Module.h"

namespace resources {
namespace {

// Capitals for the letters of ASCII and Latin-1, the names' comparison without case.
char16_t FoldCase(char16_t c) {
    bool bLatinSmall = (c >= 0xE0 && c <= 0xFE && c != 0xF7);
    if ((c >= u'a' && c <= u'z') || bLatinSmall)
        return static_cast<char16_t>(c - 0x20);
    return c;
}

std::u16string Folded(std::u16string text) {
    for (char16_t& c : text)
        c = FoldCase(c);
    return text;
}

// "#" and decimal digits for a value that fits a WORD.
bool ParseNumberName(const char* psz, WORD* pValue) {
    if (psz[0] != '#' || psz[1] == '\0')
        return false;
    unsigned long value = 0;
    for (const char* p = psz + 1; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        value = value * 10 + static_cast<unsigned long>(*p - '0');
        if (value > 0xFFFF)
            return false;
    }
    *pValue = static_cast<WORD>(value);
    return true;
}

} // namespace

ResourceKey ResourceKey::Ordinal(WORD nOrdinal) {
    ResourceKey key;
    key.m_bValid = nOrdinal != 0;
    key.m_nOrdinal = nOrdinal;
    return key;
}

ResourceKey ResourceKey::FromArgument(LPCSTR lpszArgument) {
    if (IS_INTRESOURCE(lpszArgument))
        return Ordinal(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(lpszArgument)));
    WORD nNumber = 0;
    if (ParseNumberName(lpszArgument, &nNumber))
        return Ordinal(nNumber);
    ResourceKey key;
    key.m_bIsString = true;
    // The ANSI code page read as Latin-1: each byte is the character of that value.
    for (const char* p = lpszArgument; *p != '\0'; ++p)
        key.m_text.push_back(FoldCase(static_cast<char16_t>(static_cast<unsigned char>(*p))));
    key.m_bValid = !key.m_text.empty();
    return key;
}

bool ResourceKey::Matches(const ResourceId& id) const {
    if (!m_bValid || m_bIsString != id.bIsString)
        return false;
    if (!m_bIsString)
        return m_nOrdinal == id.nOrdinal;
    return m_text.size() == id.text.size() && m_text == Folded(id.text);
}

} // namespace resources
