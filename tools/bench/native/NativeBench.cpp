// quibel-native-bench tick | timer SECONDS
//
// The native counterpart of quibel-bench: the saver's full-screen window, made by the
// saver's own classes, on the X display ($DISPLAY) through the window layer's X
// backend, measured the same way:
//   tick          one animation tick through the saver's classes (the move, the
//                 reports, composing and copying the dirty list, the put on the display)
//                 and, on the same window and buffers, its floor: the tick's three
//                 transfers into the back buffer on kept contexts and one put of the
//                 dirty rectangle into the window through a presenter of its own; every
//                 call of the tick made directly (TickReplay.h), each group timed; a
//                 repaint of the whole window and its floor. Medians of 2000 ticks and
//                 200 repaints of each kind, the kinds taking turns in 8 rounds, the
//                 runs 1 ms apart;
//   timer SECONDS how many ticks of timer 999 arrive in SECONDS seconds at the Speed
//                 stored for the saver.
// Prints one "name value" line per figure (times in microseconds, medians) and
// returns 0; 1 when the window cannot be made or closes by itself.
#include "BenchSaverWnd.h"
#include "DirectFloor.h"
#include "MyBitmap256.h"
#include "SaverBench.h"
#include "Samples.h"
#include "Stopwatch.h"
#include "TickReplay.h"

#include "WinApp.h"
#include "WindowDC.h"
#include "window/Backend.h"
#include "xbackend/DisplayBackend.h"
#include "xbackend/XBackend.h"
#include "resource.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace bench;

const int kPauseMicroseconds = 1000;

// Runs the message loop for the given time; FALSE when the quit message came.
BOOL RunMessages(const CStopwatch& clock, double dMicroseconds) {
    double dEnd = clock.Now() + dMicroseconds;
    for (;;) {
        if (!DispatchWaiting())
            return FALSE;
        double dLeft = dEnd - clock.Now();
        if (dLeft <= 0)
            return TRUE;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(dLeft / 1000) + 1,
                                    QS_ALLINPUT);
    }
}

// Times each run and, when pFlush is given, the look into the queue that follows it.
// Runs come a pause apart, as ticks do, so that the X server has done one run's puts
// before the next; the look into the queue comes after the pause, as the message loop's
// does. Without pFlush the queue is left alone: the direct floor's presenter then finds
// the server's completion events of its puts itself, which the window layer would take.
template <class Run>
void Measure(const CStopwatch& clock, int nRuns, Run run, CSamples* pRun, CSamples* pFlush) {
    for (int i = 0; i < nRuns; ++i) {
        double t0 = clock.Now();
        run();
        pRun->Add(clock.Now() - t0);
        std::this_thread::sleep_for(std::chrono::microseconds(kPauseMicroseconds));
        if (pFlush == nullptr)
            continue;
        double t1 = clock.Now();
        DispatchWaiting();
        pFlush->Add(clock.Now() - t1);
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
    RunMessages(clock, 5e5);
}

struct TickFigures {
    CSamples tick, tickFlush, floor, transfers, calls, callsNoSheetPalette, replayFloor, dispatch;
    CSamples full, fullFlush, composeFlush, fullFloor;
    PartSamples tickParts, fullParts;
};

void MeasureTicks(const CStopwatch& clock, CBenchSaverWnd* pWnd, CTickReplay& replay,
                  CDirectFloor& direct, TickFigures* pFigures) {
    TickFigures& f = *pFigures;
    CSamples unused;
    auto tick = [&] { pWnd->RunTick(); };
    auto floor = [&] { direct.Run(FALSE); };
    auto transfers = [&] { replay.RunMemoryTransfers(); };
    auto calls = [&] { replay.RunAllCalls(); };
    auto callsNoSheetPalette = [&] { replay.RunAllCalls(FALSE); };
    auto replayFloor = [&] { replay.RunFloor(); };
    auto dispatch = [&] { pWnd->RunEmptyMessage(); };
    auto timedCalls = [&] { replay.RunTimedCalls(clock, &f.tickParts); };
    auto paint = [&] { pWnd->RunPaint(); };
    auto composeFlush = [&] { pWnd->RunComposeAndFlush(); };
    auto fullFloor = [&] { direct.Run(TRUE); };
    auto timedFullFloor = [&] { replay.RunTimedFullFloor(clock, &f.fullParts); };
    for (int round = 0; round < kRounds; ++round) {
        Measure(clock, kTickRuns, tick, &f.tick, &f.tickFlush);
        Measure(clock, kTickRuns, floor, &f.floor, nullptr);
        Measure(clock, kTickRuns, transfers, &f.transfers, nullptr);
        Measure(clock, kTickRuns, calls, &f.calls, &unused);
        Measure(clock, kTickRuns, callsNoSheetPalette, &f.callsNoSheetPalette, &unused);
        Measure(clock, kTickRuns, replayFloor, &f.replayFloor, &unused);
        Measure(clock, kTickRuns, dispatch, &f.dispatch, nullptr);
        Measure(clock, kTickRuns, timedCalls, &unused, &unused);
        Measure(clock, kFullRuns, paint, &f.full, &f.fullFlush);
        Measure(clock, kFullRuns, composeFlush, &f.composeFlush, &unused);
        Measure(clock, kFullRuns, fullFloor, &f.fullFloor, nullptr);
        Measure(clock, kFullRuns, timedFullFloor, &unused, &unused);
    }
}

// The process's resident anonymous memory (RssAnon), in bytes; 0 when unreadable.
double ResidentAnonymousBytes() {
    std::ifstream status("/proc/self/status");
    std::string strLine;
    while (std::getline(status, strLine))
        if (strLine.rfind("RssAnon:", 0) == 0)
            return std::atof(strLine.c_str() + 8) * 1024;
    return 0;
}

// What one more frame sheet and its mask, loaded as the saver loads them, add to it.
double SheetResidentBytes() {
    const double dBefore = ResidentAnonymousBytes();
    CMyBitmap256 sheet;
    if (!sheet.LoadFromResource(MAKEINTRESOURCEA(IDB_FRAMES_FULL), TRUE))
        return 0;
    return ResidentAnonymousBytes() - dBefore;
}

void PrintTickFigures(const TickFigures& f) {
    Print("tick_us", f.tick.Median());
    Print("tick_p90_us", f.tick.Quantile(0.9));
    Print("tick_flush_us", f.tickFlush.Median());
    Print("floor_us", f.floor.Median());
    Print("floor_p90_us", f.floor.Quantile(0.9));
    Print("transfers_us", f.transfers.Median());
    Print("calls_us", f.calls.Median());
    Print("calls_no_sheet_palette_us", f.callsNoSheetPalette.Median());
    Print("replay_floor_us", f.replayFloor.Median());
    Print("dispatch_us", f.dispatch.Median());
    Print("full_us", f.full.Median());
    Print("full_flush_us", f.fullFlush.Median());
    Print("compose_flush_us", f.composeFlush.Median());
    Print("full_floor_us", f.fullFloor.Median());
    PrintParts("tick", f.tickParts);
    PrintParts("full", f.fullParts);
}

int RunTickBench(CWinApp& app, const CStopwatch& clock) {
    CBenchSaverWnd* pWnd = OpenSaverWindow(app);
    if (pWnd == nullptr)
        return 1;
    pWnd->KillTimer(CSaverWnd::kTimerId);
    RunMessages(clock, 5e5);
    CSprite* pCube = pWnd->GetCube();
    auto* pBackend = dynamic_cast<x11::XBackend*>(&win::TheBackend());
    if (!::IsWindow(pWnd->m_hWnd) || pCube == nullptr || !pWnd->m_frameSheet.m_bMask ||
        pBackend == nullptr || pBackend->IdOf(*pWnd->m_hWnd) == 0) {
        std::printf("error the saver window has no cube to move on the display\n");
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
    CDirectFloor direct(*pBackend, *pWnd->m_hWnd, replay, *pWnd->m_bmpBackBuffer.GetSafeHandle());

    TickFigures f;
    MeasureTicks(clock, pWnd, replay, direct, &f);
    if (!::IsWindow(pWnd->m_hWnd)) {
        std::printf("error the saver window closed during the measurement\n");
        return 1;
    }
    Print("window_width", sizeWindow.cx);
    Print("window_height", sizeWindow.cy);
    Print("bits_per_pixel", nBitsPerPixel);
    Print("sprite_size", pCube->m_size.cx);
    Print("shared_memory", direct.UsesSharedMemory() ? 1 : 0);
    BITMAP sheet = {};
    ::GetObjectA(pWnd->m_frameSheet.m_pBitmap->GetSafeHandle(), sizeof sheet, &sheet);
    Print("sheet_width", sheet.bmWidth);
    Print("sheet_height", sheet.bmHeight);
    Print("sheet_bits_per_pixel", sheet.bmBitsPixel);
    Print("sheet_resident_bytes", SheetResidentBytes());
    PrintTickFigures(f);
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

int RunMode(int argc, char** argv) {
    CWinApp app(kTitle);
    app.SetRegistryKey(MAKER_NAME);
    app.InitApplication(::GetModuleHandleA(nullptr), argc, argv);
    CStopwatch clock;
    if (std::strcmp(argv[1], "tick") == 0)
        return RunTickBench(app, clock);
    return RunTimerBench(app, clock, std::atof(argv[2]));
}

} // namespace

int main(int argc, char** argv) {
    const bool bTick = argc >= 2 && std::strcmp(argv[1], "tick") == 0;
    const bool bTimer = argc >= 3 && std::strcmp(argv[1], "timer") == 0;
    if (!bTick && !bTimer) {
        std::fprintf(stderr, "usage: quibel-native-bench tick | timer SECONDS\n");
        return 2;
    }
    x11::UseDisplayServer(x11::DisplayChoice());
    int nExitCode = RunMode(argc, argv);
    x11::CloseDisplayServer();
    return nExitCode;
}
