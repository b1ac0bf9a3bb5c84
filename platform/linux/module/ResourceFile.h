// The entries of a compiled resource script in the standard 32-bit .res format: a run of
// DWORD-aligned entries, each a header (data size, header size, type, name, language)
// followed by its data, opened by an empty entry.
#pragma once

#include "Win32Types.h"

#include <optional>
#include <string>
#include <vector>

namespace resources {

// A type or a name as the file stores it: an integer identifier, or a UTF-16 string.
struct ResourceId {
    bool bIsString;
    WORD nOrdinal;
    std::u16string text;
};

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    WORD nLanguage;
    const BYTE* pData;
    DWORD nSize;
};

// Every entry after the opening one, in file order, pointing into pBytes. Nothing when any
// entry is malformed or reaches past nSize: the whole file is refused, never read beyond.
std::optional<std::vector<ResourceEntry>> ParseResourceFile(const BYTE* pBytes, size_t nSize);

} // namespace resources
