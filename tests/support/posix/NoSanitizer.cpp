// A build without sanitizers: no sanitizer report ever ends the program.
#include "SanitizerDeath.h"

namespace testsupport {

void CallOnSanitizerDeath(void (*)()) {}

} // namespace testsupport
