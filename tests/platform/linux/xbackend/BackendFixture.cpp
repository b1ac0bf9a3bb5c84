#include "BackendFixture.h"

#include <fstream>
#include <sstream>

namespace backendtest {

LRESULT CALLBACK TestProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

void DispatchWaiting() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

size_t PixelsDiffering(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
    size_t nDiffering = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        nDiffering += a[i] != b[i] ? 1 : 0;
    return nDiffering;
}

std::vector<unsigned long> DrawnPixels(HWND hWnd, int nWidth, int nHeight) {
    HDC hdcWindow = GetDC(hWnd);
    HBITMAP hCopy = CreateCompatibleBitmap(hdcWindow, nWidth, nHeight);
    HDC hdcCopy = CreateCompatibleDC(hdcWindow);
    HGDIOBJ hOld = SelectObject(hdcCopy, hCopy);
    BitBlt(hdcCopy, 0, 0, nWidth, nHeight, hdcWindow, 0, 0, SRCCOPY);
    const int nBits = GetDeviceCaps(hdcWindow, BITSPIXEL);
    std::vector<BYTE> bytes(static_cast<size_t>(GetBitmapBits(hCopy, 0, nullptr)));
    GetBitmapBits(hCopy, static_cast<LONG>(bytes.size()), bytes.data());
    SelectObject(hdcCopy, hOld);
    DeleteDC(hdcCopy);
    DeleteObject(hCopy);
    ReleaseDC(hWnd, hdcWindow);
    const size_t nRow = bytes.size() / static_cast<size_t>(nHeight);
    std::vector<unsigned long> pixels;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            const BYTE* p = bytes.data() + static_cast<size_t>(y) * nRow;
            pixels.push_back(nBits == 8 ? p[x] : p[4 * x] | p[4 * x + 1] << 8 | p[4 * x + 2] << 16);
        }
    return pixels;
}

HBITMAP PatternBitmap(HDC hDC, int nWidth, int nHeight) {
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, nWidth, nHeight);
    const int nBits = GetDeviceCaps(hDC, BITSPIXEL);
    std::vector<BYTE> bytes(static_cast<size_t>(GetBitmapBits(hBitmap, 0, nullptr)));
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = nBits == 32 && i % 4 == 3 ? 0 : static_cast<BYTE>(i * 37 + i / 64);
    SetBitmapBits(hBitmap, static_cast<DWORD>(bytes.size()), bytes.data());
    return hBitmap;
}

long long StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) {
            std::istringstream value(line.substr(field.size() + 1));
            long long nKiB = 0;
            value >> nKiB;
            return nKiB * 1024;
        }
    ADD_FAILURE() << "no " << field << " in /proc/self/status";
    return 0;
}

} // namespace backendtest
