#include "module/StringBlock.h"
#include "module/LittleEndian.h"

namespace resources {

bool StringInBlock(const BYTE* pBlock, DWORD nSize, UINT nIndex, std::u16string* pText) {
    size_t at = 0;
    for (UINT i = 0;; ++i) {
        if (nSize - at < 2)
            return false;
        size_t nLength = WordAt(pBlock + at);
        at += 2;
        if ((nSize - at) / 2 < nLength)
            return false;
        if (i == nIndex) {
            pText->clear();
            for (size_t k = 0; k < nLength; ++k)
                pText->push_back(static_cast<char16_t>(WordAt(pBlock + at + 2 * k)));
            return true;
        }
        at += 2 * nLength;
    }
}

std::string ToAnsi(const std::u16string& text) {
    std::string ansi;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        bool bPair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                     text[i + 1] <= 0xDFFF;
        if (bPair)
            ++i;
        ansi.push_back(c <= 0xFF ? static_cast<char>(static_cast<unsigned char>(c)) : '?');
    }
    return ansi;
}

} // namespace resources
