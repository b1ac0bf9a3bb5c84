// Names what a test program was doing when a fault ends it: the text is printed on
// standard error before the system's own report of the fault (and, in a sanitized
// build, after a sanitizer's report). One implementation per platform.
#pragma once

#include <string>

namespace testsupport {

// From now on a fault prints "fault ... during: TEXT", TEXT being what strWhat holds
// then; an empty strWhat prints nothing. strWhat must live as long as the program.
void ReportFaultsDuring(const std::string& strWhat);

} // namespace testsupport
