// Values given for one run (a command-line option of the program): a value of that name
// reads as given under any key, and the file is neither read for it nor written.
#pragma once

#include "registry/SettingsFormat.h"

#include <string>

namespace settings {

void OverrideDword(const std::string& name, DWORD nValue);
// The value given for the name; null when none was.
const Value* FindOverride(const std::string& name);

} // namespace settings
