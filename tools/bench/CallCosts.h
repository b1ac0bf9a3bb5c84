// What single graphics and window calls cost on this display, each made many times
// on the saver window's own contexts: the prices the tick pays per call.
#pragma once

#include "TickReplay.h"

class CStopwatch;

class CCallCosts {
public:
    CCallCosts(const TickTargets& targets, const CStopwatch& clock);

    // Prints one "cost_<call>_us" line per call, the median over nRuns runs.
    void MeasureAndPrint(int nRuns);

private:
    double MemoryContext();     // made, the mask selected in and out, deleted
    double ImageContext();      // the same with the frame sheet's device bitmap
    double BareMemoryContext(); // made and deleted
    double DepthQuery();        // the bits per pixel of a memory context
    double WindowContext();     // GetDC and ReleaseDC
    double ClipRegion();        // made, selected, deselected, deleted
    double SheetPalette();      // selected into the back buffer, realised, selected out
    double WindowPalette();     // the same on a window context (the context not counted)
    // The frame sheet's palette realised in the back buffer, then the window's in the
    // window context, as each tick does it: two different palettes in turn.
    double AlternatePalettes();
    double WindowRect(); // the window rectangle in client coordinates

    TickTargets m_targets;
    const CStopwatch& m_clock;
};
