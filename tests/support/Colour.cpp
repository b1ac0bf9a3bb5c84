#include "Colour.h"

#include <cstdio>

namespace testsupport {

std::string Hex(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06lX", static_cast<unsigned long>(value));
    return text;
}

} // namespace testsupport
