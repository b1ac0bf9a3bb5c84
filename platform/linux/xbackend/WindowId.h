// A window id as a person or another program writes it: decimal or 0x hexadecimal.
#pragma once

#include <string>

namespace x11 {

// The largest id X gives a resource: its ids have 29 bits.
const unsigned long kLargestWindowId = 0x1FFFFFFFul;

// The id TEXT names: decimal digits without a leading 0, or 0x (or 0X) and hexadecimal
// digits, from 1 to kLargestWindowId; 0 for anything else (a blank, a sign, an octal
// 010, a value of more than 29 bits).
unsigned long ParseWindowId(const std::string& text);

} // namespace x11
