// The graphics calls of one animation tick, made directly on the saver window's
// device contexts and bitmaps, without the saver's classes: the platform's floor
// for a tick and for a repaint. A sprite of the frame sheet's cell size moves the
// way the benchmark's cube moves (bouncing, one frame per tick).
// TickReplayTest.cpp holds the runs to the calls that the saver window's tick and
// repaint make: a change there fails that test until it is made here too.
#pragma once

#include "Object.h"
#include "Samples.h"

class CLaps;
class CStopwatch;

// What the replay draws with: handles that the saver window made.
struct TickTargets {
    HWND hWnd;
    HDC hdcBackground;
    HDC hdcBackBuffer;
    HBITMAP hImage;
    HBITMAP hMask;
    HPALETTE hSheetPalette;  // selected for each transfer from the frame sheet
    HPALETTE hWindowPalette; // selected for each copy to the window
    SIZE sizeWindow;
    SIZE sizeCell;
    int nColumns;
    int nFrames;
};

// The time of each group of calls in one tick or repaint.
struct PartSamples {
    CSamples background; // background buffer to back buffer
    CSamples mask;       // mask onto the back buffer, SRCERASE
    CSamples image;      // frame onto the back buffer, SRCERASE
    CSamples window;     // back buffer to the window
    CSamples contexts;   // the memory contexts made, their bitmaps selected in
    CSamples freeing;    // the memory contexts' bitmaps selected out, the contexts deleted
    CSamples windowDC;   // the window context taken and released
    CSamples palettes;   // palette selections and realisations
    CSamples other;      // clip region, clip boxes, window rectangle, the dirty entry
};

class CTickReplay {
public:
    CTickReplay(const TickTargets& targets, POINT ptStart, SIZE velocity);
    ~CTickReplay();
    CTickReplay(const CTickReplay&) = delete;
    CTickReplay& operator=(const CTickReplay&) = delete;

    // Background copy, two mask transfers, copy to the window, with the contexts
    // made and freed as the tick makes them; nothing else.
    void RunFloor();
    // The four transfers alone, on memory contexts and a window context made once,
    // from copies of the frame sheet's bitmaps kept selected in them (a bitmap can be
    // selected into one context only, and the saver selects the originals itself).
    void RunTransfers();
    // The three of them into the back buffer alone, the copy to the window left out
    // (natively the floor puts the rectangle on the display itself); with bWholeWindow
    // the whole background is copied, as a repaint copies it.
    void RunMemoryTransfers(BOOL bWholeWindow = FALSE);
    // What the last RunMemoryTransfers copied from the background, in client coordinates.
    const RECT& CopiedRect() const { return m_rcCopied; }
    // Every graphics and window call the tick makes, in its order; without
    // bSheetPalette the frame sheet's palette is not selected and realised for the
    // two transfers into the back buffer (which do not depend on it).
    void RunAllCalls(BOOL bSheetPalette = TRUE);
    // RunAllCalls with each group of calls timed.
    void RunTimedCalls(const CStopwatch& clock, PartSamples* pParts);
    // The floor of a repaint: the whole background, the sprite, the whole window.
    void RunFullFloor();
    void RunTimedFullFloor(const CStopwatch& clock, PartSamples* pParts);

private:
    // Moves the sprite one step and turns to the next frame; sets the dirty
    // rectangle (old and new place) and the source point of the frame.
    void Step();
    // One transfer from the frame sheet onto the back buffer, SRCERASE, through a
    // memory context made and freed for it; with bSheetPalette the sheet's palette
    // selected and realised around it. pTransfer takes the time of the transfer itself.
    void TransferFromSheet(HBITMAP hSource, BOOL bSheetPalette, CLaps& laps, double* pTransfer);
    void AllCalls(BOOL bSheetPalette, CLaps& laps);
    // The floor of the dirty rectangle or of the whole window.
    void Floor(BOOL bWholeWindow, CLaps& laps);
    void MakeKeptContexts();

    TickTargets m_targets;
    POINT m_ptPos;
    SIZE m_velocity;
    int m_nFrame = 0;
    RECT m_rcDirty = {0, 0, 0, 0};
    RECT m_rcSprite = {0, 0, 0, 0};
    RECT m_rcCopied = {0, 0, 0, 0};
    POINT m_ptSource = {0, 0};

    // What RunTransfers draws with: made by the constructor, freed by the destructor.
    HDC m_hdcMask = nullptr;
    HDC m_hdcImage = nullptr;
    HDC m_hdcWindow = nullptr;
    HBITMAP m_hMaskCopy = nullptr;
    HBITMAP m_hImageCopy = nullptr;
    HGDIOBJ m_hOldMask = nullptr;
    HGDIOBJ m_hOldImage = nullptr;
};
