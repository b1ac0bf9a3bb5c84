// A block of the string table (RT_STRING): the strings of 16 consecutive ids, each a
// length in UTF-16 units followed by that many units. Block n holds ids (n - 1) * 16 up
// to n * 16 - 1.
#pragma once

#include "Win32Types.h"

#include <string>

namespace resources {

constexpr UINT kStringsPerBlock = 16;

inline WORD StringBlockId(UINT nStringId) {
    return static_cast<WORD>(nStringId / kStringsPerBlock + 1);
}

// String nIndex (0-15) of the block; false when the block ends before it or inside it.
// An empty string is there and empty.
bool StringInBlock(const BYTE* pBlock, DWORD nSize, UINT nIndex, std::u16string* pText);

// UTF-16 in the ANSI code page, taken as Latin-1: a character beyond it becomes '?', a
// surrogate pair a single '?'.
std::string ToAnsi(const std::u16string& text);

} // namespace resources
