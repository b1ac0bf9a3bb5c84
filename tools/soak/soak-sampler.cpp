// soak-sampler NAME INTERVAL_S COUNT
//
// Watches the running process whose program file is NAME (Quibel.scr, say) from
// outside and prints, every INTERVAL_S seconds, COUNT times:
//   sample SECONDS GDI USER PRIVATE_KB
// First a line naming how each figure is taken (ProcessResources.h):
//   method gdi=GetGuiResources|handle-table user=GetGuiResources|windows
//          memory=PrivateUsage|PagefileUsage pid=PID
// A figure that could not be taken prints as -1.
// Prints "end" and returns 0 when the process ends before; 2 on a usage error or
// when no such process runs.
#include "ProcessResources.h"

#include <cstdio>
#include <cstdlib>

namespace {

long Figure(DWORD nValue) {
    return nValue == ProcessResources::kNoFigure ? -1 : long(nValue);
}

void PrintMethod(const ProcessResources& resources, DWORD pid) {
    std::printf("method gdi=%s user=%s memory=%s pid=%lu\n", resources.GdiMethod(),
                resources.UserMethod(), resources.MemoryMethod(), static_cast<unsigned long>(pid));
}

void PrintSample(const ProcessResources& resources, DWORD nSeconds) {
    std::printf("sample %lu %ld %ld %lu\n", static_cast<unsigned long>(nSeconds),
                Figure(resources.GdiObjects()), Figure(resources.UserObjects()),
                static_cast<unsigned long>(resources.PrivateBytes() / 1024));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: soak-sampler NAME INTERVAL_S COUNT\n");
        return 2;
    }
    DWORD nInterval = std::strtoul(argv[2], nullptr, 10);
    DWORD nCount = std::strtoul(argv[3], nullptr, 10);
    DWORD pid = FindProcess(argv[1]);
    HANDLE hProcess =
        pid != 0
            ? OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE, FALSE, pid)
            : nullptr;
    if (hProcess == nullptr) {
        std::fprintf(stderr, "soak-sampler: no process %s\n", argv[1]);
        return 2;
    }
    ProcessResources resources(hProcess, pid);
    PrintMethod(resources, pid);
    DWORD start = GetTickCount();
    for (DWORD n = 0; n < nCount; ++n) {
        if (n != 0 && WaitForSingleObject(hProcess, nInterval * 1000) != WAIT_TIMEOUT) {
            std::printf("end\n");
            break;
        }
        PrintSample(resources, (GetTickCount() - start + 500) / 1000);
        std::fflush(stdout);
    }
    CloseHandle(hProcess);
    return 0;
}
