// One animated picture on a sprite window: a frame (cell) of a frame sheet shown
// with its top-left corner at the sprite's position. Changes are reported to the
// current sprite window; the window draws the sprite when it composes.
#pragma once

#include "MyBitmap256.h"

#include <string>

// The id the next sprite takes; each constructed sprite increments it.
extern int g_nNextSpriteId;

// Busy wait: spins on the tick count until nMilliseconds have passed, handling
// no messages.
void SpinDelay(int nMilliseconds);

class CSprite : public CObject {
public:
    CSprite();
    ~CSprite() override;

    // Operations call each other through the virtual table: the short forms forward
    // to the full forms, so a derived class that replaces one changes its users too.
    virtual BOOL HitTest(POINT pt, BOOL bForce) const;
    virtual void SetPosition(POINT pt, BOOL bRedraw);
    virtual void SetPosition(int x, int y, BOOL bRedraw);
    virtual BOOL IsVisible() const;
    virtual void SetVisible(BOOL bVisible, BOOL bRedraw);
    virtual int GetTag() const;
    virtual void SetTag(int n);
    virtual int GetUserData() const;
    virtual void SetUserData(int n);
    // Makes an owned sheet from a bitmap file; FALSE when the sprite has a sheet
    // already or the grid has no cells (the new sheet is then not kept). A file that
    // cannot be read still gives TRUE, with an empty sheet attached.
    virtual BOOL LoadFromFile(std::string strPath, int nColumns, int nRows, int nDrawMode);
    // Attaches a sheet the caller keeps; FALSE for a second sheet, a null one, or a
    // grid without columns or rows.
    virtual BOOL SetImage(CMyBitmap256* pImage, int nDrawMode);
    // pSrcDC holds the background under the sprite (null: pDC); pClip the area to draw.
    virtual void Draw(CDC* pDC, CDC* pSrcDC, const RECT* pClip);
    virtual BOOL HitTestPixel(POINT pt, BOOL bForce) const;
    virtual int GetFrame() const;
    virtual int GetFrameCount() const;
    virtual void SetFrame(int nFrame, BOOL bRedraw);
    virtual void NextFrame(BOOL bRedraw);
    virtual SIZE GetVelocity() const;
    virtual void SetVelocity(int dx, int dy);
    virtual CMyBitmap256* GetImage() const;
    virtual BOOL IsForward() const;
    virtual void SetForward(BOOL b);
    virtual void SetSwapped(BOOL b);
    virtual BOOL IsSwapped() const;
    virtual POINT GetDestination() const;
    virtual void SetDestination(int x, int y);
    virtual void SetDestination(POINT pt);
    // Walks to the destination, nStep pixels along the longer axis per pass; the
    // start becomes the new destination. Returns the new swapped flag, or for an
    // undefined or out-of-range destination the message box's answer.
    virtual int MoveToDestination(int nStep);
    virtual void SetSize(SIZE sz, BOOL bRedraw);
    virtual void SetSize(int cx, int cy, BOOL bRedraw);
    virtual void SetBounds(int x, int y, int cx, int cy, BOOL bRedraw);
    virtual void SetRect(int left, int top, int right, int bottom, BOOL bRedraw);
    virtual void SetRect(RECT rc, BOOL bRedraw);
    virtual void DrawBorder(CDC* pDC, RECT rc);

    // Owners read and write these directly.
    int m_nId;
    int m_nTag = 0;
    BOOL m_bHitTestable = FALSE;
    BOOL m_bVisible = TRUE;
    RECT m_rect = {0, 0, 0, 0};
    POINT m_ptPos = {0, 0};
    SIZE m_size = {0, 0};
    int m_nUserData = 0;
    int m_nDrawMode = 0;
    BOOL m_bHasImage = FALSE;
    BOOL m_bOwnsImage = FALSE;
    CMyBitmap256* m_pImage = nullptr;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    int m_nFrameCount = 0;
    int m_nFrame = 0;
    int m_nColumns = 0;
    int m_nRows = 0;
    // Meaningful only while m_bDestSet.
    POINT m_ptDest = {0, 0};
    BOOL m_bSwapped = FALSE;
    BOOL m_bForward = TRUE;
    // Kept for the owner; (0, 0) until SetVelocity.
    SIZE m_velocity = {0, 0};
    int m_nBorderInset = 0;
    COLORREF m_crBorderInner = RGB(0, 0, 0);
    COLORREF m_crBorderMiddle = RGB(0, 0, 0);
    int m_nBorderWidth = 1;
    BOOL m_bBorder = FALSE;
    int m_nBorderRadius = 0;
    // Set by SetDestination: until then the destination is undefined.
    BOOL m_bDestSet = FALSE;

private:
    void ReportRect() const;
    // The hit-test gate and the rectangle test, shared by both hit tests.
    bool IsHit(POINT pt, BOOL bForce) const;
    // The current frame's top-left corner in the sheet.
    POINT CellOrigin() const;
    // Deletes a sheet that LoadFromFile made but could not attach.
    void DropOwnedImage();
};
