// What a sanitizer calls when its report ends the program: the build links
// SanitizerDeath.cpp when it sanitizes, NoSanitizer.cpp when it does not.
#pragma once

namespace testsupport {

// Has pfnDeath called after a sanitizer's report, before the program ends.
void CallOnSanitizerDeath(void (*pfnDeath)());

} // namespace testsupport
