// On a POSIX system a fault is a signal: the handler names the work, puts back the
// handler that was there before (the default, or a sanitizer's) and returns, so that
// the faulting instruction runs again and that handler reports it. A sanitizer's own
// reports (an overflow, undefined behaviour) end the program through its death call.
#include "FaultReport.h"
#include "SanitizerDeath.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace testsupport {

namespace {

const int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
const int kFaultCount = sizeof kFaults / sizeof kFaults[0];

const std::string* g_pWhat = nullptr;
struct sigaction g_before[kFaultCount];

// Once: a sanitizer's report of a fault comes after the signal's.
void PrintTheWork(const char* pszHow) {
    const std::string* pWhat = g_pWhat;
    g_pWhat = nullptr;
    if (pWhat == nullptr || pWhat->empty())
        return;
    char text[1024];
    int nLength = std::snprintf(text, sizeof text, "\n%s during: %s\n", pszHow, pWhat->c_str());
    if (nLength <= 0)
        return;
    size_t nBytes = std::min(static_cast<size_t>(nLength), sizeof text - 1);
    ssize_t nWritten = write(STDERR_FILENO, text, nBytes);
    (void)nWritten;
}

void NameTheFault(int nSignal, siginfo_t* pInfo, void*) {
    char how[64];
    std::snprintf(how, sizeof how, "fault (signal %d) at %p", nSignal, pInfo->si_addr);
    PrintTheWork(how);
    for (int i = 0; i < kFaultCount; ++i)
        if (kFaults[i] == nSignal)
            sigaction(nSignal, &g_before[i], nullptr);
    // Sent, not raised by an instruction: nothing runs again, so send it on.
    if (pInfo->si_code <= 0)
        raise(nSignal);
}

void NameTheReport() {
    PrintTheWork("sanitizer report");
}

} // namespace

void ReportFaultsDuring(const std::string& strWhat) {
    g_pWhat = &strWhat;
    struct sigaction action = {};
    action.sa_sigaction = NameTheFault;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kFaultCount; ++i)
        sigaction(kFaults[i], &action, &g_before[i]);
    CallOnSanitizerDeath(NameTheReport);
}

} // namespace testsupport
