#include "SanitizerDeath.h"

#include <sanitizer/common_interface_defs.h>

namespace testsupport {

void CallOnSanitizerDeath(void (*pfnDeath)()) {
    __sanitizer_set_death_callback(pfnDeath);
}

} // namespace testsupport
