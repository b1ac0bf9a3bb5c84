// The window that shows the screen saver's animation: one cube sprite drifting over
// a black background, moved and turned one step on every tick of a timer. A window
// with a parent is a preview and uses the small frame sheet.
#pragma once

#include "MyBitmap256.h"
#include "SpriteWnd.h"

// a + r % (b - a + 1), r being the generator's next value: a to b, both included.
// The value is drawn also when b < a, and a is returned then.
int RandomBetween(int a, int b);

class CSaverWnd : public CSpriteWnd {
public:
    // Seeds the pseudo-random generator (sys::RandomSeed). nMoveMode 1 bounces
    // off the edges, any other value wraps; bReverseOnBounce turns the cube the
    // other way on every bounce off the left or right edge.
    explicit CSaverWnd(BOOL bAutoDelete, int nMoveMode = 0, BOOL bReverseOnBounce = FALSE);
    // Deletes the window's palette.
    ~CSaverWnd() override;

    CMyBitmap256 m_frameSheet;
    int m_nMoveMode;
    BOOL m_bReverseOnBounce;

    static constexpr UINT_PTR kTimerId = 999;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* pFocusWnd);

    // Fills a palette of 256 entries from m_frameSheet's palette and the system's.
    void BuildLogPalette(LOGPALETTE* pLogPalette);

    DECLARE_MESSAGE_TABLE()

private:
    void CreateCubeSprite(const RECT& rcWindow, bool bPreview);
    void SelectPaletteIntoBuffers();
    void StartTimer();
    RECT ClientRectOfWindow() const;
    void MoveSprite(CSprite* pSprite);
    void RealizeAndRepaint();
};
