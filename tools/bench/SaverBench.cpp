#include "SaverBench.h"

#include <cstdio>

namespace bench {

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
