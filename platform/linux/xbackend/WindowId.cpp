#include "xbackend/WindowId.h"

namespace x11 {

namespace {

// The value of the digit C in base 10 or 16; -1 when C is none.
int DigitValue(char c, int nBase) {
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (nBase == 16 && c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (nBase == 16 && c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < nBase ? value : -1;
}

} // namespace

unsigned long ParseWindowId(const std::string& text) {
    std::size_t start = 0;
    int nBase = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        start = 2;
        nBase = 16;
    } else if (text.empty() || text[0] == '0') {
        return 0;
    }
    unsigned long value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], nBase);
        if (digit < 0)
            return 0;
        value = value * static_cast<unsigned long>(nBase) + static_cast<unsigned long>(digit);
        if (value > kLargestWindowId)
            return 0;
    }
    return value;
}

} // namespace x11
