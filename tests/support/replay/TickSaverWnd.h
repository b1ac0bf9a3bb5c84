// The full-screen saver window exactly as the saver makes it, run one tick or one
// repaint at a time: the window that the tick's replay (TickReplay.h) stands for, with
// the handles the replay draws with.
#pragma once

#include "FullScreenSaverWnd.h"
#include "TickReplay.h"

class CTickSaverWnd : public CFullScreenSaverWnd {
public:
    CTickSaverWnd() = default;

    static constexpr SIZE kCubeVelocity = {3, 2};

    // One animation tick, sent to the window as the message loop dispatches the timer's.
    void RunTick();
    // A repaint of the whole window, as the window manager requests it.
    void RunPaint();

    CSprite* GetCube() const;
    SIZE GetClientSize() const;
    // The cube bouncing from the middle of the window at kCubeVelocity, from its first
    // frame forwards, and nothing left to draw: the state the replay starts from.
    // Returns where the cube is.
    POINT PlaceCube();
    // The window's contexts, bitmaps and palettes, for the replay.
    TickTargets ReplayTargets() const;
};
