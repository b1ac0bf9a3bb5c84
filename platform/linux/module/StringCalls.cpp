// LoadStringA over the string table's blocks.
#include "module/ResourceTable.h"
#include "module/StringBlock.h"

#include "Win32Module.h"

#include <cstring>

// With cchBufferMax 0 (which the system does not support for this call) or below, nothing
// is written and 0 returned. Otherwise a string that is missing, or empty, leaves the
// buffer empty and gives 0.
int LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
    if (lpBuffer == nullptr || cchBufferMax <= 0)
        return 0;
    lpBuffer[0] = '\0';
    if (uID > 0xFFFF)
        return 0;
    HRSRC hBlock =
        FindResourceA(hInstance, MAKEINTRESOURCEA(resources::StringBlockId(uID)), RT_STRING);
    if (hBlock == nullptr)
        return 0;
    std::u16string text;
    if (!resources::StringInBlock(hBlock->Data(), hBlock->Size(), uID % resources::kStringsPerBlock,
                                  &text))
        return 0;
    std::string ansi = resources::ToAnsi(text);
    size_t nCopy = ansi.size() < static_cast<size_t>(cchBufferMax)
                       ? ansi.size()
                       : static_cast<size_t>(cchBufferMax) - 1;
    std::memcpy(lpBuffer, ansi.data(), nCopy);
    lpBuffer[nCopy] = '\0';
    return static_cast<int>(nCopy);
}
