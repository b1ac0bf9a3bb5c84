// The full-screen saver window exactly as the saver makes it, opened for the
// benchmark: it runs one tick or one repaint on request and records when the
// animation timer's ticks arrive.
#pragma once

#include "FullScreenSaverWnd.h"
#include "TickReplay.h"

#include <vector>

class CStopwatch;

class CBenchSaverWnd : public CFullScreenSaverWnd {
public:
    CBenchSaverWnd() = default;

    static constexpr SIZE kCubeVelocity = {3, 2};

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // One animation tick, sent to the window as the message loop dispatches the timer's.
    void RunTick();
    // A repaint of the whole window, as the window manager requests it.
    void RunPaint();
    // The whole window composed and copied, without the paint request around it.
    void RunComposeAndFlush();
    // A message that no handler takes: the cost of the dispatch alone.
    void RunEmptyMessage();

    CSprite* GetCube() const;
    SIZE GetClientSize() const;
    // The cube bouncing from the middle of the window at kCubeVelocity, from its first
    // frame forwards, and nothing left to draw: the state the replay starts from.
    // Returns where the cube is.
    POINT PlaceCube();
    // The window's contexts, bitmaps and palettes, for the replay.
    TickTargets ReplayTargets() const;

    // While set, the time of each tick of timer 999 that arrives is appended here.
    std::vector<double>* m_pTickTimes = nullptr;
    const CStopwatch* m_pStopwatch = nullptr;
};
