// A window that shows sprites over a background without flicker. Background and
// sprites are composed in a back buffer; only the rectangles in the dirty list
// are recomposed and copied to the screen on an update.
#pragma once

#include "Sprite.h"

#include "Bitmap.h"
#include "DC.h"
#include "ObList.h"
#include "Palette.h"
#include "PtrArray.h"
#include "Wnd.h"

class CSpriteWnd;

// The window the two functions below act on; they do nothing while it is null.
extern CSpriteWnd* g_pCurrentSpriteWnd;

// Adds a rectangle (copied) to the current sprite window's dirty list.
void InvalidateSpriteRect(const RECT* pRect);
// Recomposes and shows the current sprite window's dirty rectangles.
void UpdateSprites();

class CSpriteWnd : public CWnd {
public:
    explicit CSpriteWnd(BOOL bAutoDelete);
    // Deletes every sprite, then releases the list and the buffers.
    ~CSpriteWnd() override;

    // Registers the window class once per process (with an invisible cursor when
    // the first window has no parent) and creates the window. nID and pContext
    // are not used.
    virtual BOOL CreateSpriteWnd(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                                 UINT nID, void* pContext);

    // Rebuilds the back buffer inside pRect, or everywhere when null.
    void ComposeRect(const RECT* pRect);
    // Copies the back buffer to the window inside pRect, or the whole visible client area.
    void FlushRect(const RECT* pRect);
    // Adds a copy of pRect, merged into the head entry when the two overlap;
    // (0, 0, 0, 0) is ignored.
    void AddDirtyRect(const RECT* pRect);
    // Composes every dirty rectangle, then copies each to the screen and empties the list.
    void UpdateDirtyRects();
    // Frees every dirty rectangle without drawing.
    void ClearDirtyList();

    CPtrArray m_sprites; // of CSprite*, owned
    CDC m_dcBackground;  // holds m_bmpBackground
    CDC m_dcBackBuffer;  // holds m_bmpBackBuffer
    CBitmap m_bmpBackground;
    CBitmap m_bmpBackBuffer;
    CObList m_dirtyList{10}; // of RECT*, owned; the head is the newest
    BOOL m_bDrawSprites = FALSE;
    CPalette* m_pPalette = nullptr; // not owned; may be null
    BOOL m_bAutoDelete;

    // The registered class's name; null until the first CreateSpriteWnd.
    static LPCSTR s_pszWndClass;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    // A new size: new buffers of it, the background black, the whole window redrawn.
    // The same size changes nothing.
    void OnSize(UINT nType, int cx, int cy);
    void PostNcDestroy() override;

    DECLARE_MESSAGE_TABLE()
};
