#include "module/ResourceFile.h"
#include "module/LittleEndian.h"

namespace resources {
namespace {

// The data size and the header size open every header.
const size_t kSizeFields = 8;
// Data version, memory flags, language, version and characteristics close it.
const size_t kClosingFields = 16;
const size_t kLanguageOffset = 6;
// An ordinal type and name between them: the smallest header there is.
const size_t kSmallestHeader = kSizeFields + 4 + 4 + kClosingFields;
const WORD kOrdinalMark = 0xFFFF;

size_t AlignToDword(size_t n) {
    return (n + 3) / 4 * 4;
}

// A type or name field at *pOffset within the header's first nEnd bytes; moves *pOffset
// past it. Strings end with a null within the header and are not empty.
bool ReadId(const BYTE* pHeader, size_t nEnd, size_t* pOffset, ResourceId* pId) {
    size_t at = *pOffset;
    if (nEnd - at < 2)
        return false;
    if (WordAt(pHeader + at) == kOrdinalMark) {
        if (nEnd - at < 4)
            return false;
        *pId = ResourceId{false, WordAt(pHeader + at + 2), {}};
        *pOffset = at + 4;
        return true;
    }
    std::u16string text;
    for (;;) {
        if (nEnd - at < 2)
            return false;
        WORD unit = WordAt(pHeader + at);
        at += 2;
        if (unit == 0)
            break;
        text.push_back(static_cast<char16_t>(unit));
    }
    if (text.empty())
        return false;
    *pId = ResourceId{true, 0, text};
    *pOffset = at;
    return true;
}

// The entry at nOffset, and in *pNext where the next one starts (after the padding,
// which must be there).
bool ReadEntry(const BYTE* pBytes, size_t nSize, size_t nOffset, ResourceEntry* pEntry,
               size_t* pNext) {
    size_t nLeft = nSize - nOffset;
    if (nLeft < kSizeFields)
        return false;
    const BYTE* pHeader = pBytes + nOffset;
    DWORD nDataSize = DwordAt(pHeader);
    DWORD nHeaderSize = DwordAt(pHeader + 4);
    if (nHeaderSize < kSmallestHeader || nHeaderSize % 4 != 0 || nHeaderSize > nLeft ||
        nDataSize > nLeft - nHeaderSize)
        return false;

    size_t at = kSizeFields;
    if (!ReadId(pHeader, nHeaderSize, &at, &pEntry->type) ||
        !ReadId(pHeader, nHeaderSize, &at, &pEntry->name))
        return false;
    at = AlignToDword(at);
    if (at > nHeaderSize || nHeaderSize - at < kClosingFields)
        return false;
    pEntry->nLanguage = WordAt(pHeader + at + kLanguageOffset);
    pEntry->pData = pHeader + nHeaderSize;
    pEntry->nSize = nDataSize;

    size_t nNext = AlignToDword(nOffset + nHeaderSize + nDataSize);
    if (nNext > nSize)
        return false;
    *pNext = nNext;
    return true;
}

bool IsOrdinal(const ResourceId& id, WORD nOrdinal) {
    return !id.bIsString && id.nOrdinal == nOrdinal;
}

} // namespace

std::optional<std::vector<ResourceEntry>> ParseResourceFile(const BYTE* pBytes, size_t nSize) {
    if (pBytes == nullptr)
        return std::nullopt;
    size_t offset = 0;
    ResourceEntry opening;
    if (!ReadEntry(pBytes, nSize, 0, &opening, &offset) || opening.nSize != 0 ||
        !IsOrdinal(opening.type, 0) || !IsOrdinal(opening.name, 0))
        return std::nullopt;

    std::vector<ResourceEntry> entries;
    while (offset < nSize) {
        ResourceEntry entry;
        if (!ReadEntry(pBytes, nSize, offset, &entry, &offset) || IsOrdinal(entry.type, 0))
            return std::nullopt;
        entries.push_back(entry);
    }
    return entries;
}

} // namespace resources
