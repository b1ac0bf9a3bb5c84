// bench-bare: natively, a topmost popup window of the screen's size with a black
// background and nothing else, shown on the X display through the window layer's X
// backend, running until it is closed or told to end (SIGTERM: exit 0): the memory and
// time that any full-screen window of the native program costs, to compare the saver
// with. The native counterpart of bench-empty.
#include "Object.h"
#include "x11/DisplayBackend.h"

namespace {

LRESULT CALLBACK BareProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

int RunWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "BenchBareWindow";
    if (!::RegisterClassA(&wc))
        return 1;
    HWND hWnd = ::CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                  ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                                  nullptr, nullptr, wc.hInstance, nullptr);
    if (hWnd == nullptr)
        return 1;
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

} // namespace

int main() {
    x11::UseDisplayServer(x11::DisplayChoice{false});
    int nExitCode = RunWindow();
    x11::CloseDisplayServer();
    return nExitCode;
}
