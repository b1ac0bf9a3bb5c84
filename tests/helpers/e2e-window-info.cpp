// e2e-window-info HANDLE
//
// Describes a window and its first child as another process sees them, one fact
// a line, for the end-to-end tests:
//   window HANDLE pid PID client WIDTH HEIGHT
//   child HANDLE pid PID visible 0|1 style 0xSTYLE id ID rect LEFT TOP RIGHT BOTTOM
// The child's rectangle is in the window's client coordinates; "child none" when the
// window has no child. Returns 0; 1 when HANDLE names no window; 2 on a usage error.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

DWORD ProcessOf(HWND hWnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hWnd, &pid);
    return pid;
}

void PrintWindow(HWND hWnd) {
    RECT rc = {};
    GetClientRect(hWnd, &rc);
    std::printf("window %lu pid %lu client %ld %ld\n",
                static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(hWnd)),
                static_cast<unsigned long>(ProcessOf(hWnd)), rc.right - rc.left,
                rc.bottom - rc.top);
}

void PrintFirstChild(HWND hWnd) {
    HWND hChild = GetWindow(hWnd, GW_CHILD);
    if (hChild == nullptr) {
        std::printf("child none\n");
        return;
    }
    RECT rc = {};
    GetWindowRect(hChild, &rc);
    MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
    std::printf("child %lu pid %lu visible %d style 0x%08lx id %ld rect %ld %ld %ld %ld\n",
                static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(hChild)),
                static_cast<unsigned long>(ProcessOf(hChild)), IsWindowVisible(hChild) ? 1 : 0,
                static_cast<unsigned long>(GetWindowLongA(hChild, GWL_STYLE)),
                static_cast<long>(GetDlgCtrlID(hChild)), rc.left, rc.top, rc.right, rc.bottom);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: e2e-window-info HANDLE\n");
        return 2;
    }
    char* pEnd = nullptr;
    unsigned long nHandle = std::strtoul(argv[1], &pEnd, 10);
    if (*pEnd != '\0') {
        std::fprintf(stderr, "e2e-window-info: HANDLE must be a decimal number\n");
        return 2;
    }
    HWND hWnd = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(nHandle));
    if (!IsWindow(hWnd)) {
        std::printf("window %lu none\n", nHandle);
        return 1;
    }
    PrintWindow(hWnd);
    PrintFirstChild(hWnd);
    return 0;
}
