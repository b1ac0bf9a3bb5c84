// preview-host LIFETIME_MS [PROGRAM]
//
// Stands in for the screen-saver control panel's preview: a top-level window with a
// 152 x 112 child window, the preview area.
//   1. Prints the preview area's window handle in decimal, alone on the first line.
//   2. With PROGRAM (a Windows path), starts "PROGRAM /p <handle>".
//   3. After LIFETIME_MS milliseconds prints "preview W H", the client size of the
//      first window found inside the preview area, or "preview none"; then destroys
//      its own windows, the preview area's children with them.
//   4. With PROGRAM, waits up to 10 s for it to end and prints "exit CODE", or
//      "exit timeout" after ending it by force.
// Returns 0; 1 when PROGRAM did not end by itself; 2 on a usage error or when a
// window or the process cannot be made.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const int kPreviewWidth = 152;
const int kPreviewHeight = 112;
const DWORD kProgramWaitMs = 10000;
const UINT_PTR kLifetimeTimer = 1;

HWND g_hPreview = nullptr;

// One line on stdout, at once: the caller reads it while this program runs on.
void PrintLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void ReportPreviewWindow() {
    HWND hShown = GetWindow(g_hPreview, GW_CHILD);
    if (hShown == nullptr) {
        PrintLine("preview none");
        return;
    }
    RECT rc = {};
    GetClientRect(hShown, &rc);
    PrintLine("preview " + std::to_string(rc.right - rc.left) + " " +
              std::to_string(rc.bottom - rc.top));
}

LRESULT CALLBACK HostProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kLifetimeTimer) {
            KillTimer(hWnd, kLifetimeTimer);
            ReportPreviewWindow();
            DestroyWindow(hWnd);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hWnd, message, wParam, lParam);
    }
}

bool CreateWindows(UINT nLifetimeMs) {
    HINSTANCE hInstance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = "PreviewHost";
    if (!RegisterClassA(&wc))
        return false;
    RECT rc = {0, 0, kPreviewWidth + 40, kPreviewHeight + 40};
    AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
    HWND hHost = CreateWindowExA(0, "PreviewHost", "Preview host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 40, 40, rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr,
                                 hInstance, nullptr);
    if (hHost == nullptr)
        return false;
    g_hPreview = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20,
                                 kPreviewWidth, kPreviewHeight, hHost, nullptr, hInstance, nullptr);
    if (g_hPreview == nullptr)
        return false;
    return SetTimer(hHost, kLifetimeTimer, nLifetimeMs, nullptr) != 0;
}

bool StartProgram(const char* pszProgram, PROCESS_INFORMATION* pInfo) {
    std::string commandLine = "\"" + std::string(pszProgram) + "\" /p " +
                              std::to_string(reinterpret_cast<ULONG_PTR>(g_hPreview));
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    return CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &si, pInfo) != FALSE;
}

void RunMessageLoop() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

int AwaitProgram(const PROCESS_INFORMATION& info) {
    int result = 0;
    if (WaitForSingleObject(info.hProcess, kProgramWaitMs) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(info.hProcess, &code);
        PrintLine("exit " + std::to_string(code));
    } else {
        TerminateProcess(info.hProcess, 1);
        PrintLine("exit timeout");
        result = 1;
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: preview-host LIFETIME_MS [PROGRAM]\n");
        return 2;
    }
    char* pEnd = nullptr;
    unsigned long nLifetimeMs = std::strtoul(argv[1], &pEnd, 10);
    if (*pEnd != '\0' || nLifetimeMs == 0) {
        std::fprintf(stderr, "preview-host: LIFETIME_MS must be a positive number\n");
        return 2;
    }
    if (!CreateWindows(static_cast<UINT>(nLifetimeMs))) {
        std::fprintf(stderr, "preview-host: cannot create the windows, error %lu\n",
                     GetLastError());
        return 2;
    }
    PrintLine(std::to_string(reinterpret_cast<ULONG_PTR>(g_hPreview)));
    PROCESS_INFORMATION info = {};
    if (argc == 3 && !StartProgram(argv[2], &info)) {
        std::fprintf(stderr, "preview-host: cannot start %s, error %lu\n", argv[2], GetLastError());
        return 2;
    }
    RunMessageLoop();
    return argc == 3 ? AwaitProgram(info) : 0;
}
