#include "SaverBench.h"

#include "SpeedSetting.h"
#include "WinApp.h"

#include <cstdio>

namespace bench {

namespace {

const int kTimerFloorMs = 10; // the shortest period timers keep, on both platforms

} // namespace

int StoredSpeed(CWinApp& app) {
    return app.GetProfileInt(kSettingsSection, kSpeedEntry, kDefaultSpeed);
}

void Print(const char* pszName, double dValue) {
    std::printf("%s %.2f\n", pszName, dValue);
    std::fflush(stdout);
}

void PrintParts(const char* pszPrefix, const PartSamples& parts) {
    const struct {
        const char* pszName;
        const CSamples& samples;
    } groups[] = {
        {"background", parts.background}, {"mask", parts.mask},         {"image", parts.image},
        {"window", parts.window},         {"contexts", parts.contexts}, {"freeing", parts.freeing},
        {"window_dc", parts.windowDC},    {"palettes", parts.palettes}, {"other", parts.other}};
    for (const auto& group : groups) {
        char name[64];
        std::snprintf(name, sizeof name, "%s_%s_us", pszPrefix, group.pszName);
        Print(name, group.samples.Median());
    }
}

void PrintTimerFigures(int nSpeed, const std::vector<double>& ticks, double dSeconds) {
    CSamples intervals;
    for (size_t i = 1; i < ticks.size(); ++i)
        intervals.Add(ticks[i] - ticks[i - 1]);
    const int nPeriod = nSpeed > kTimerFloorMs ? nSpeed : kTimerFloorMs;
    Print("speed", nSpeed);
    Print("seconds", dSeconds);
    Print("ticks", static_cast<double>(ticks.size()));
    Print("ticks_per_s", static_cast<double>(ticks.size()) / dSeconds);
    Print("asked_per_s", nSpeed > 0 ? 1000.0 / nSpeed : 0.0);
    Print("possible_per_s", 1000.0 / nPeriod);
    Print("interval_us", intervals.Median());
}

BOOL DispatchWaiting() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            return FALSE;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return TRUE;
}

} // namespace bench
