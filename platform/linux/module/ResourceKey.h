// A resource type or name as the calls take it: an integer identifier (MAKEINTRESOURCE),
// "#123" for the same integer, or a name in the ANSI code page, which matches a stored
// name without regard to case.
#pragma once

#include "module/ResourceFile.h"

namespace resources {

class ResourceKey {
public:
    static ResourceKey FromArgument(LPCSTR lpszArgument);
    static ResourceKey Ordinal(WORD nOrdinal);

    // Null, the integer 0 and the empty string name nothing.
    bool IsValid() const { return m_bValid; }
    bool Matches(const ResourceId& id) const;

private:
    bool m_bValid = false;
    bool m_bIsString = false;
    WORD m_nOrdinal = 0;
    // Folded to capitals, as stored names are compared.
    std::u16string m_text;
};

} // namespace resources
