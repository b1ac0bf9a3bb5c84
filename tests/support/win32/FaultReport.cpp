// On Windows a fault reaches the unhandled-exception filter, which names the work and
// lets the fault go on as it would.
#include "FaultReport.h"

#include "Object.h"

#include <cstdio>

namespace testsupport {

namespace {

const std::string* g_pWhat = nullptr;

LONG WINAPI NameTheWork(EXCEPTION_POINTERS* pInfo) {
    if (g_pWhat != nullptr && !g_pWhat->empty()) {
        std::fprintf(stderr, "\nfault 0x%08lX at %p during: %s\n",
                     static_cast<unsigned long>(pInfo->ExceptionRecord->ExceptionCode),
                     pInfo->ExceptionRecord->ExceptionAddress, g_pWhat->c_str());
        std::fflush(stderr);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

void ReportFaultsDuring(const std::string& strWhat) {
    g_pWhat = &strWhat;
    SetUnhandledExceptionFilter(NameTheWork);
}

} // namespace testsupport
