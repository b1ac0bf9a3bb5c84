// bench-probe memory NAME | close NAME | window BITS
//
// Looks at the running process whose program file is NAME (for example Quibel.scr):
//   memory  prints its private memory and working set, in bytes, as the system's
//           process memory counters give them ("private_bytes N", "working_set N");
//   close   posts WM_CLOSE to each of its top-level windows and prints their number;
// or at the display:
//   window  opens a window and checks that its context has BITS bits per pixel, which
//           tells that Wine sees a display just started.
// Returns 0; 1 when no such process runs, it cannot be opened, or the window has
// other bits; 2 on a usage error.
#include "ProcessResources.h"

#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int PrintMemory(DWORD dwProcessId) {
    HANDLE hProcess =
        ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, dwProcessId);
    if (hProcess == nullptr)
        return 1;
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    BOOL bRead = ::GetProcessMemoryInfo(
        hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    ::CloseHandle(hProcess);
    if (!bRead)
        return 1;
    std::printf("private_bytes %lu\n", static_cast<unsigned long>(counters.PrivateUsage));
    std::printf("working_set %lu\n", static_cast<unsigned long>(counters.WorkingSetSize));
    return 0;
}

struct CloseRequest {
    DWORD dwProcessId;
    int nWindows;
};

BOOL CALLBACK CloseWindowOf(HWND hWnd, LPARAM lParam) {
    CloseRequest* pRequest = reinterpret_cast<CloseRequest*>(lParam);
    DWORD dwOwner = 0;
    ::GetWindowThreadProcessId(hWnd, &dwOwner);
    if (dwOwner == pRequest->dwProcessId && ::PostMessageA(hWnd, WM_CLOSE, 0, 0))
        ++pRequest->nWindows;
    return TRUE;
}

int CloseWindows(DWORD dwProcessId) {
    CloseRequest request = {dwProcessId, 0};
    ::EnumWindows(CloseWindowOf, reinterpret_cast<LPARAM>(&request));
    std::printf("closed %d\n", request.nWindows);
    return 0;
}

int CheckWindowDepth(int nBits) {
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 64, nullptr,
                                  nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (hWnd == nullptr)
        return 1;
    HDC hdc = ::GetDC(hWnd);
    int nShown = ::GetDeviceCaps(hdc, BITSPIXEL);
    ::ReleaseDC(hWnd, hdc);
    ::DestroyWindow(hWnd);
    return nShown == nBits ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench-probe memory|close NAME | window BITS\n");
        return 2;
    }
    if (std::strcmp(argv[1], "window") == 0)
        return CheckWindowDepth(std::atoi(argv[2]));
    DWORD dwProcessId = FindProcess(argv[2]);
    if (dwProcessId == 0) {
        std::printf("error no process %s\n", argv[2]);
        return 1;
    }
    if (std::strcmp(argv[1], "memory") == 0)
        return PrintMemory(dwProcessId);
    if (std::strcmp(argv[1], "close") == 0)
        return CloseWindows(dwProcessId);
    std::fprintf(stderr, "bench-probe: unknown request '%s'\n", argv[1]);
    return 2;
}
