// e2e-window-info HANDLE | desktop
//
// Describes a window (the desktop window for "desktop") and its first child as another
// process sees them, one fact a line, for the end-to-end tests:
//   window HANDLE pid PID client WIDTH HEIGHT
//   child HANDLE pid PID visible 0|1 style 0xSTYLE id ID rect LEFT TOP RIGHT BOTTOM
// The child's rectangle is in the window's client coordinates; "child none" when the
// window has no child. Returns 0; 1 when HANDLE names no window; 2 on a usage error.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// The window the argument names: "desktop", or a handle in decimal; false when it is
// neither.
bool ParseWindow(const char* psz, HWND* phWnd) {
    if (std::strcmp(psz, "desktop") == 0) {
        *phWnd = GetDesktopWindow();
        return true;
    }
    char* pEnd = nullptr;
    unsigned long nHandle = std::strtoul(psz, &pEnd, 10);
    *phWnd = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(nHandle));
    return *pEnd == '\0';
}

} // namespace

int main(int argc, char** argv) {
    HWND hWnd = nullptr;
    if (argc != 2 || !ParseWindow(argv[1], &hWnd)) {
        std::fprintf(stderr, "usage: e2e-window-info HANDLE | desktop\n");
        return 2;
    }
    if (!IsWindow(hWnd)) {
        std::printf("window %lu none\n",
                    static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(hWnd)));
        return 1;
    }
    PrintWindow(hWnd);
    PrintFirstChild(hWnd);
    return 0;
}
