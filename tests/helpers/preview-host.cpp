// preview-host LIFETIME_MS [LINGER_MS]
//
// Stands in for the screen-saver control panel's preview: a top-level window with a
// 152 x 112 child window, the preview area.
//   1. Prints the preview area's window handle in decimal, alone on the first line.
//   2. After LIFETIME_MS milliseconds prints "preview W H", the client size of the
//      first window found inside the preview area, or "preview none"; then destroys
//      its own windows, the preview area's children with them, and prints "destroyed".
//   3. Stays LINGER_MS more (default 0), so that a preview sees its window go while
//      the host is still there, and ends.
// The same lines as x-preview-host, its native counterpart. Returns 0; 2 on a usage
// error or when a window cannot be made.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const int kPreviewWidth = 152;
const int kPreviewHeight = 112;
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
            PrintLine("destroyed");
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

void RunMessageLoop() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The decimal number of milliseconds in psz; false when it is none, or 0 unless bZero.
bool ParseMilliseconds(const char* psz, bool bZero, unsigned long* pValue) {
    char* pEnd = nullptr;
    *pValue = std::strtoul(psz, &pEnd, 10);
    return *psz != '\0' && *pEnd == '\0' && (bZero || *pValue != 0);
}

} // namespace

int main(int argc, char** argv) {
    unsigned long nLifetimeMs = 0;
    unsigned long nLingerMs = 0;
    if (argc < 2 || argc > 3 || !ParseMilliseconds(argv[1], false, &nLifetimeMs) ||
        (argc == 3 && !ParseMilliseconds(argv[2], true, &nLingerMs))) {
        std::fprintf(stderr, "usage: preview-host LIFETIME_MS [LINGER_MS]\n");
        return 2;
    }
    if (!CreateWindows(static_cast<UINT>(nLifetimeMs))) {
        std::fprintf(stderr, "preview-host: cannot create the windows, error %lu\n",
                     GetLastError());
        return 2;
    }
    PrintLine(std::to_string(reinterpret_cast<ULONG_PTR>(g_hPreview)));
    RunMessageLoop();
    Sleep(static_cast<DWORD>(nLingerMs));
    return 0;
}
