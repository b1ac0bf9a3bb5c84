// The saver window of full-screen mode: topmost over the whole screen, without a
// cursor, and closed by a key press, a mouse button or a mouse movement of more
// than 3 pixels from where the cursor was first seen.
#pragma once

#include "SaverWnd.h"

class CFullScreenSaverWnd : public CSaverWnd {
public:
    // Deletes itself after its last message.
    CFullScreenSaverWnd();
    ~CFullScreenSaverWnd() override;

    BOOL CreateFullScreen();

    // Filters the input before the inherited window procedure sees it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Kept for the whole process: the first cursor position seen, from which all
    // later movement is measured.
    static BOOL s_bCursorKnown;
    static POINT s_ptCursorStart;

    DECLARE_MESSAGE_TABLE()

private:
    void PostClose();
    void TestCursorMovement();
    static void NudgeCursor();
};
