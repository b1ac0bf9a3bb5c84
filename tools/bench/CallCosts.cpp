#include "CallCosts.h"

#include "Samples.h"
#include "Stopwatch.h"

#include <cstdio>

CCallCosts::CCallCosts(const TickTargets& targets, const CStopwatch& clock)
    : m_targets(targets), m_clock(clock) {}

void CCallCosts::MeasureAndPrint(int nRuns) {
    const struct {
        const char* pszName;
        double (CCallCosts::*pfnRun)();
    } calls[] = {{"memory_dc", &CCallCosts::MemoryContext},
                 {"image_memory_dc", &CCallCosts::ImageContext},
                 {"bare_memory_dc", &CCallCosts::BareMemoryContext},
                 {"depth_query", &CCallCosts::DepthQuery},
                 {"window_dc", &CCallCosts::WindowContext},
                 {"clip_region", &CCallCosts::ClipRegion},
                 {"sheet_palette", &CCallCosts::SheetPalette},
                 {"window_palette", &CCallCosts::WindowPalette},
                 {"alternate_palettes", &CCallCosts::AlternatePalettes},
                 {"window_rect", &CCallCosts::WindowRect}};
    for (const auto& call : calls) {
        CSamples samples;
        for (int i = 0; i < nRuns; ++i)
            samples.Add((this->*call.pfnRun)());
        std::printf("cost_%s_us %.2f\n", call.pszName, samples.Median());
    }
    std::fflush(stdout);
}

double CCallCosts::MemoryContext() {
    double t0 = m_clock.Now();
    HDC hdcMem = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdcMem, m_targets.hMask);
    ::SelectObject(hdcMem, hOld);
    ::DeleteDC(hdcMem);
    return m_clock.Now() - t0;
}

double CCallCosts::ImageContext() {
    double t0 = m_clock.Now();
    HDC hdcMem = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdcMem, m_targets.hImage);
    ::SelectObject(hdcMem, hOld);
    ::DeleteDC(hdcMem);
    return m_clock.Now() - t0;
}

double CCallCosts::BareMemoryContext() {
    double t0 = m_clock.Now();
    HDC hdcMem = ::CreateCompatibleDC(nullptr);
    ::DeleteDC(hdcMem);
    return m_clock.Now() - t0;
}

double CCallCosts::DepthQuery() {
    double t0 = m_clock.Now();
    ::GetDeviceCaps(m_targets.hdcBackBuffer, BITSPIXEL);
    return m_clock.Now() - t0;
}

double CCallCosts::WindowContext() {
    double t0 = m_clock.Now();
    HDC hdcWindow = ::GetDC(m_targets.hWnd);
    ::ReleaseDC(m_targets.hWnd, hdcWindow);
    return m_clock.Now() - t0;
}

double CCallCosts::ClipRegion() {
    double t0 = m_clock.Now();
    HRGN hRgn = ::CreateRectRgn(10, 10, 170, 170);
    ::SelectClipRgn(m_targets.hdcBackBuffer, hRgn);
    ::SelectClipRgn(m_targets.hdcBackBuffer, nullptr);
    ::DeleteObject(hRgn);
    return m_clock.Now() - t0;
}

double CCallCosts::SheetPalette() {
    double t0 = m_clock.Now();
    HPALETTE hOld = ::SelectPalette(m_targets.hdcBackBuffer, m_targets.hSheetPalette, FALSE);
    ::RealizePalette(m_targets.hdcBackBuffer);
    ::SelectPalette(m_targets.hdcBackBuffer, hOld, FALSE);
    return m_clock.Now() - t0;
}

double CCallCosts::WindowPalette() {
    HDC hdcWindow = ::GetDC(m_targets.hWnd);
    double t0 = m_clock.Now();
    HPALETTE hOld = ::SelectPalette(hdcWindow, m_targets.hWindowPalette, FALSE);
    ::RealizePalette(hdcWindow);
    ::SelectPalette(hdcWindow, hOld, FALSE);
    double dElapsed = m_clock.Now() - t0;
    ::ReleaseDC(m_targets.hWnd, hdcWindow);
    return dElapsed;
}

double CCallCosts::AlternatePalettes() {
    HDC hdcWindow = ::GetDC(m_targets.hWnd);
    double t0 = m_clock.Now();
    HPALETTE hOld = ::SelectPalette(m_targets.hdcBackBuffer, m_targets.hSheetPalette, FALSE);
    ::RealizePalette(m_targets.hdcBackBuffer);
    ::SelectPalette(m_targets.hdcBackBuffer, hOld, FALSE);
    hOld = ::SelectPalette(hdcWindow, m_targets.hWindowPalette, FALSE);
    ::RealizePalette(hdcWindow);
    ::SelectPalette(hdcWindow, hOld, FALSE);
    double dElapsed = m_clock.Now() - t0;
    ::ReleaseDC(m_targets.hWnd, hdcWindow);
    return dElapsed;
}

double CCallCosts::WindowRect() {
    double t0 = m_clock.Now();
    RECT rc;
    ::GetWindowRect(m_targets.hWnd, &rc);
    POINT pts[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    ::ScreenToClient(m_targets.hWnd, &pts[0]);
    ::ScreenToClient(m_targets.hWnd, &pts[1]);
    return m_clock.Now() - t0;
}
