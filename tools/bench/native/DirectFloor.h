// The native floor of a tick and of a repaint: the replay's transfers into the saver
// window's back buffer on kept contexts, then one put of what they changed straight
// from the back buffer into the window's X window, through a presenter of its own
// (what the window layer's copy into the window and its put cost at the least).
#pragma once

#include "TickReplay.h"

#include "x11/Presenter.h"
#include "xbackend/XBackend.h"

class CDirectFloor {
public:
    CDirectFloor(const x11::XBackend& backend, const win::Window& window, CTickReplay& replay,
                 const gdi::Bitmap& backBuffer);

    // One tick's worth, or with bWholeWindow the whole window's.
    void Run(BOOL bWholeWindow);
    bool UsesSharedMemory() const { return m_presenter.UsesSharedMemory(); }

private:
    CTickReplay& m_replay;
    const gdi::Bitmap& m_backBuffer;
    x11::Presenter m_presenter;
};
