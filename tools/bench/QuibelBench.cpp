// quibel-bench tick | timer SECONDS
//
// Opens the saver's full-screen window, made by the saver's own classes, on the
// current display and measures it:
//   tick          one animation tick (the move, the reports, composing and copying
//                 the dirty list), the same graphics calls made directly, each group
//                 of those calls, and a repaint of the whole window;
//   timer SECONDS how many ticks of timer 999 arrive in SECONDS seconds at the
//                 Speed stored for the saver.
// Prints one "name value" line per figure (times in microseconds, medians) and
// returns 0; 1 when the window cannot be made or closes by itself.
#include "BenchSaverWnd.h"
#include "CallCosts.h"
#include "SaverBench.h"
#include "Samples.h"
#include "Stopwatch.h"
#include "TickReplay.h"

#include "WinApp.h"
#include "WindowDC.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace bench;

const int kCallRuns = 1000;

// Runs the message loop for the given time; FALSE when the quit message came.
BOOL RunMessages(const CStopwatch& clock, double dMicroseconds) {
    double dEnd = clock.Now() + dMicroseconds;
    for (;;) {
        if (!DispatchWaiting())
            return FALSE;
        double dLeft = dEnd - clock.Now();
        if (dLeft <= 0)
            return TRUE;
        ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(dLeft / 1000) + 1, QS_ALLINPUT,
                                      MWMO_INPUTAVAILABLE);
    }
}

// Times each run and, apart, the look into the empty queue that follows it.
template <class Run>
void Measure(const CStopwatch& clock, int nRuns, Run run, CSamples* pRun, CSamples* pFlush) {
    for (int i = 0; i < nRuns; ++i) {
        double t0 = clock.Now();
        run();
        double t1 = clock.Now();
        DispatchWaiting();
        double t2 = clock.Now();
        pRun->Add(t1 - t0);
        if (pFlush != nullptr)
            pFlush->Add(t2 - t1);
    }
}

CBenchSaverWnd* OpenSaverWindow(CWinApp& app) {
    CBenchSaverWnd* pWnd = new CBenchSaverWnd;
    if (!pWnd->CreateFullScreen()) {
        std::printf("error the full-screen window could not be made\n");
        return nullptr;
    }
    app.m_pMainWnd = pWnd;
    return pWnd;
}

void CloseSaverWindow(const CStopwatch& clock, CBenchSaverWnd* pWnd) {
    pWnd->DestroyWindow();
    RunMessages(clock, 2e6);
}

struct TickFigures {
    CSamples tick, tickFlush, floor, floorFlush, transfers, calls, callsNoSheetPalette, dispatch;
    CSamples full, fullFlush, composeFlush, fullFloor;
    PartSamples tickParts, fullParts;
};

void MeasureTicks(const CStopwatch& clock, CBenchSaverWnd* pWnd, CTickReplay& replay,
                  TickFigures* pFigures) {
    TickFigures& f = *pFigures;
    CSamples unused;
    auto tick = [&] { pWnd->RunTick(); };
    auto floor = [&] { replay.RunFloor(); };
    auto transfers = [&] { replay.RunTransfers(); };
    auto calls = [&] { replay.RunAllCalls(); };
    auto callsNoSheetPalette = [&] { replay.RunAllCalls(FALSE); };
    auto dispatch = [&] { pWnd->RunEmptyMessage(); };
    auto timedCalls = [&] { replay.RunTimedCalls(clock, &f.tickParts); };
    auto paint = [&] { pWnd->RunPaint(); };
    auto composeFlush = [&] { pWnd->RunComposeAndFlush(); };
    auto fullFloor = [&] { replay.RunFullFloor(); };
    auto timedFullFloor = [&] { replay.RunTimedFullFloor(clock, &f.fullParts); };
    for (int round = 0; round < kRounds; ++round) {
        Measure(clock, kTickRuns, tick, &f.tick, &f.tickFlush);
        Measure(clock, kTickRuns, floor, &f.floor, &f.floorFlush);
        Measure(clock, kTickRuns, transfers, &f.transfers, nullptr);
        Measure(clock, kTickRuns, calls, &f.calls, nullptr);
        Measure(clock, kTickRuns, callsNoSheetPalette, &f.callsNoSheetPalette, nullptr);
        Measure(clock, kTickRuns, dispatch, &f.dispatch, nullptr);
        Measure(clock, kTickRuns, timedCalls, &unused, nullptr);
        Measure(clock, kFullRuns, paint, &f.full, &f.fullFlush);
        Measure(clock, kFullRuns, composeFlush, &f.composeFlush, nullptr);
        Measure(clock, kFullRuns, fullFloor, &f.fullFloor, nullptr);
        Measure(clock, kFullRuns, timedFullFloor, &unused, nullptr);
    }
}

int RunTickBench(CWinApp& app, const CStopwatch& clock) {
    CBenchSaverWnd* pWnd = OpenSaverWindow(app);
    if (pWnd == nullptr)
        return 1;
    pWnd->KillTimer(CSaverWnd::kTimerId);
    RunMessages(clock, 5e5);
    CSprite* pCube = pWnd->GetCube();
    if (!::IsWindow(pWnd->m_hWnd) || pCube == nullptr || !pWnd->m_frameSheet.m_bMask) {
        std::printf("error the saver window has no cube to move\n");
        return 1;
    }
    SIZE sizeWindow = pWnd->GetClientSize();
    int nBitsPerPixel = 0;
    {
        CClientDC dc(pWnd);
        nBitsPerPixel = dc.GetDeviceCaps(BITSPIXEL);
    }
    POINT ptStart = pWnd->PlaceCube();
    CTickReplay replay(pWnd->ReplayTargets(), ptStart, CBenchSaverWnd::kCubeVelocity);

    TickFigures f;
    MeasureTicks(clock, pWnd, replay, &f);
    if (!::IsWindow(pWnd->m_hWnd)) {
        std::printf("error the saver window closed during the measurement\n");
        return 1;
    }
    Print("window_width", sizeWindow.cx);
    Print("window_height", sizeWindow.cy);
    Print("bits_per_pixel", nBitsPerPixel);
    Print("sprite_size", pCube->m_size.cx);
    BITMAP sheet = {};
    ::GetObjectA(pWnd->m_frameSheet.m_pBitmap->GetSafeHandle(), sizeof sheet, &sheet);
    Print("sheet_width", sheet.bmWidth);
    Print("sheet_height", sheet.bmHeight);
    Print("sheet_bits_per_pixel", sheet.bmBitsPixel);
    Print("tick_us", f.tick.Median());
    Print("tick_p90_us", f.tick.Quantile(0.9));
    Print("tick_flush_us", f.tickFlush.Median());
    Print("floor_us", f.floor.Median());
    Print("floor_p90_us", f.floor.Quantile(0.9));
    Print("floor_flush_us", f.floorFlush.Median());
    Print("transfers_us", f.transfers.Median());
    Print("calls_us", f.calls.Median());
    Print("calls_no_sheet_palette_us", f.callsNoSheetPalette.Median());
    Print("dispatch_us", f.dispatch.Median());
    Print("full_us", f.full.Median());
    Print("full_flush_us", f.fullFlush.Median());
    Print("compose_flush_us", f.composeFlush.Median());
    Print("full_floor_us", f.fullFloor.Median());
    PrintParts("tick", f.tickParts);
    PrintParts("full", f.fullParts);
    CCallCosts(pWnd->ReplayTargets(), clock).MeasureAndPrint(kCallRuns);
    CloseSaverWindow(clock, pWnd);
    return 0;
}

int RunTimerBench(CWinApp& app, const CStopwatch& clock, double dSeconds) {
    int nSpeed = StoredSpeed(app);
    CBenchSaverWnd* pWnd = OpenSaverWindow(app);
    if (pWnd == nullptr)
        return 1;
    pWnd->m_pStopwatch = &clock;
    RunMessages(clock, 1e6);
    std::vector<double> ticks;
    pWnd->m_pTickTimes = &ticks;
    double t0 = clock.Now();
    BOOL bOpen = RunMessages(clock, dSeconds * 1e6);
    double t1 = clock.Now();
    if (!bOpen || !::IsWindow(pWnd->m_hWnd)) {
        std::printf("error the saver window closed during the measurement\n");
        return 1;
    }
    pWnd->m_pTickTimes = nullptr;
    PrintTimerFigures(nSpeed, ticks, (t1 - t0) / 1e6);
    CloseSaverWindow(clock, pWnd);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (std::strcmp(argv[1], "timer") == 0 && argc < 3)) {
        std::fprintf(stderr, "usage: quibel-bench tick | timer SECONDS\n");
        return 2;
    }
    CWinApp app(kTitle);
    app.SetRegistryKey(MAKER_NAME);
    app.InitApplication(::GetModuleHandleA(nullptr), argc, argv);
    CStopwatch clock;
    if (std::strcmp(argv[1], "tick") == 0)
        return RunTickBench(app, clock);
    if (std::strcmp(argv[1], "timer") == 0)
        return RunTimerBench(app, clock, std::atof(argv[2]));
    std::fprintf(stderr, "quibel-bench: unknown mode '%s'\n", argv[1]);
    return 2;
}
