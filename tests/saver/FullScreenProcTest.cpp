// The full-screen window's creation and its window procedure, message by message.
// The cursor's first position is recorded once per process, before the first test,
// at (100, 100); every mouse test here measures from there.
#include "FullScreenProbe.h"

#include "resource.h"

#include <cstdio>
#include <cstdlib>

using namespace savertest;

namespace {

const POINT kStart = {100, 100};

class RecordCursorStart : public testing::Environment {
public:
    void SetUp() override {
        ASSERT_FALSE(ProbeFullScreenWnd::CursorKnown()) << "recorded before any mouse message";
        SetCursorPos(kStart.x, kStart.y);
        ProbeFullScreenWnd* pWnd = new ProbeFullScreenWnd;
        ASSERT_TRUE(pWnd->CreateFullScreen());
        HWND hWnd = pWnd->m_hWnd;
        SendMessageA(hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(kStart.x, kStart.y));
        EXPECT_EQ(TakeMessages(hWnd, WM_CLOSE), 0);
        DestroySaver(hWnd);
        WPARAM nCode = 0;
        TakeQuitMessage(&nCode);
        ASSERT_TRUE(ProbeFullScreenWnd::CursorKnown());
        ASSERT_EQ(ProbeFullScreenWnd::CursorStart(), kStart);
    }
};

testing::Environment* const g_pRecordCursorStart =
    testing::AddGlobalTestEnvironment(new RecordCursorStart);

class FullScreenProc : public testing::Test {
protected:
    void SetUp() override {
        SetCursorPos(kStart.x, kStart.y);
        m_pWnd = new ProbeFullScreenWnd;
        ASSERT_TRUE(m_pWnd->CreateFullScreen());
        m_hWnd = m_pWnd->m_hWnd;
        TakeMessages(m_hWnd, WM_CLOSE);
        Record() = ProcRecord();
    }

    void TearDown() override {
        DestroySaver(m_hWnd);
        WPARAM nCode = 0;
        TakeQuitMessage(&nCode);
        SetCursorPos(kStart.x, kStart.y);
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageA(m_hWnd, message, wParam, lParam);
    }

    // Puts the cursor at pt and sends the message; returns the WM_CLOSE messages posted.
    int SendAt(POINT pt, UINT message, WPARAM wParam, LPARAM lParam) {
        SetCursorPos(pt.x, pt.y);
        Send(message, wParam, lParam);
        return TakeMessages(m_hWnd, WM_CLOSE);
    }

    ProbeFullScreenWnd* m_pWnd = nullptr;
    HWND m_hWnd = nullptr;
};

TEST_F(FullScreenProc, CreationCoversTheScreenTopmostWithoutAFrame) {
    SIZE screen = ScreenSize();
    RECT rc;
    GetWindowRect(m_hWnd, &rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, screen.cx);
    EXPECT_EQ(rc.bottom, screen.cy);
    DWORD style = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
    EXPECT_EQ(style & (WS_POPUP | WS_VISIBLE | WS_CHILD | WS_CAPTION | WS_THICKFRAME | WS_BORDER),
              DWORD(WS_POPUP | WS_VISIBLE));
    EXPECT_TRUE(GetWindowLongA(m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetParent(m_hWnd), nullptr);
    EXPECT_TRUE(m_pWnd->m_bAutoDelete);
    EXPECT_EQ(m_pWnd->m_frameSheet.m_sizeBitmap, (SIZE{1440, 640})) << "the full-screen sheet";
    CSprite* pSprite = SpriteOf(m_pWnd);
    ASSERT_NE(pSprite, nullptr);
    EXPECT_LE(std::abs(pSprite->GetVelocity().cx), 3);
    EXPECT_LE(std::abs(pSprite->GetVelocity().cy), 3);
}

// The window class's cursor is the invisible one: every bit of its AND mask is 1
// and every bit of its XOR mask 0.
TEST_F(FullScreenProc, TheWindowClassHasTheInvisibleCursor) {
    HCURSOR hCursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(m_hWnd, GCLP_HCURSOR));
    ASSERT_NE(hCursor, nullptr) << "cursor resource " << IDC_INVISIBLE;
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(hCursor, &info));
    EXPECT_EQ(info.hbmColor, nullptr) << "a monochrome cursor";
    BITMAP bm = {};
    GetObjectA(info.hbmMask, sizeof bm, &bm);
    ASSERT_EQ(bm.bmWidth, 32);
    ASSERT_EQ(bm.bmHeight, 64) << "AND mask above XOR mask";
    std::vector<BYTE> bits(static_cast<size_t>(bm.bmWidthBytes) * 64);
    GetBitmapBits(info.hbmMask, static_cast<LONG>(bits.size()), bits.data());
    size_t nHalf = bits.size() / 2;
    for (size_t i = 0; i < bits.size(); ++i)
        ASSERT_EQ(bits[i], i < nHalf ? 0xFF : 0x00) << "mask byte " << i;
    DeleteObject(info.hbmMask);
}

struct CursorWalk {
    const char* what;
    POINT steps[6];
    int nSteps;
    int nClosingStep; // -1: none closes
};

const CursorWalk kWalks[] = {
    {"distance 3", {{102, 101}}, 1, -1},
    {"distance 4", {{102, 102}}, 1, 0},
    {"slow drift to the right", {{101, 100}, {102, 100}, {103, 100}, {104, 100}}, 4, 3},
    {"slow drift upwards", {{100, 99}, {100, 98}, {100, 97}, {100, 96}}, 4, 3},
    {"back and forth",
     {{99, 100}, {102, 100}, {99, 100}, {102, 100}, {99, 100}, {102, 100}},
     6,
     -1},
    {"far away at once", {{500, 400}}, 1, 0},
    {"up and left by 2 each", {{98, 98}}, 1, 0},
    {"back at the start", {{100, 100}}, 1, -1},
};

TEST_F(FullScreenProc, MouseMovementIsMeasuredFromTheFirstPosition) {
    for (const CursorWalk& walk : kWalks) {
        for (int i = 0; i < walk.nSteps; ++i) {
            POINT pt = walk.steps[i];
            EXPECT_EQ(SendAt(pt, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y)),
                      i == walk.nClosingStep ? 1 : 0)
                << walk.what << ", step " << i << " at " << pt;
        }
    }
    EXPECT_EQ(ProbeFullScreenWnd::CursorStart(), kStart) << "the first position never changes";
    EXPECT_EQ(Record().PassedOn(WM_MOUSEMOVE), 19) << "every mouse move is passed on";
}

// The position comes from the cursor, not from the message.
TEST_F(FullScreenProc, TheMouseTestReadsTheCursorNotTheMessage) {
    EXPECT_EQ(SendAt(POINT{101, 100}, WM_MOUSEMOVE, 0, MAKELPARAM(900, 700)), 0);
    EXPECT_EQ(SendAt(POINT{104, 100}, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100)), 1);
}

struct ActivationCase {
    const char* what;
    UINT message;
    WPARAM wParam;
    POINT cursor;
    int nCloses;
};

const ActivationCase kActivations[] = {
    {"deactivated, 4 away", WM_ACTIVATE, WA_INACTIVE, {104, 100}, 1},
    {"deactivated, 3 away", WM_ACTIVATE, WA_INACTIVE, {102, 101}, 0},
    {"activated, far away", WM_ACTIVATE, WA_ACTIVE, {300, 300}, 0},
    {"activated by a click, far away", WM_ACTIVATE, WA_CLICKACTIVE, {300, 300}, 0},
    {"inactive but minimised: wParam is not 0",
     WM_ACTIVATE,
     MAKEWPARAM(WA_INACTIVE, 1),
     {300, 300},
     0},
    {"application deactivated, 4 away", WM_ACTIVATEAPP, FALSE, {100, 104}, 1},
    {"application deactivated, 1 away", WM_ACTIVATEAPP, FALSE, {101, 100}, 0},
    {"application activated, far away", WM_ACTIVATEAPP, TRUE, {300, 300}, 0},
};

TEST_F(FullScreenProc, DeactivationClosesOnlyWhenTheCursorHasMoved) {
    for (const ActivationCase& c : kActivations) {
        Record() = ProcRecord();
        EXPECT_EQ(SendAt(c.cursor, c.message, c.wParam, 0), c.nCloses) << c.what;
        EXPECT_EQ(Record().PassedOn(c.message), 1) << c.what << ": passed on";
    }
}

struct KeyCase {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int nCloses;
};

const KeyCase kKeys[] = {
    {"A pressed", WM_KEYDOWN, 'A', 0x001E0001, 1},
    {"space pressed", WM_KEYDOWN, VK_SPACE, 0x00390001, 1},
    {"shift pressed", WM_KEYDOWN, VK_SHIFT, 0x002A0001, 1},
    {"A pressed again (repeat)", WM_KEYDOWN, 'A', 0x401E0001, 1},
    {"Alt+A pressed", WM_SYSKEYDOWN, 'A', 0x201E0001, 1},
    {"Alt+F4 pressed", WM_SYSKEYDOWN, VK_F4, 0x203E0001, 1},
    {"A released", WM_KEYUP, 'A', static_cast<LPARAM>(0xC01E0001), 0},
    {"Alt+A released", WM_SYSKEYUP, 'A', static_cast<LPARAM>(0xE01E0001), 0},
    {"character a", WM_CHAR, 'a', 0x001E0001, 0},
};

TEST_F(FullScreenProc, KeyPressesCloseAndReleasesDoNot) {
    for (const KeyCase& c : kKeys) {
        Record() = ProcRecord();
        Send(c.message, c.wParam, c.lParam);
        EXPECT_EQ(TakeMessages(m_hWnd, WM_CLOSE), c.nCloses) << c.what;
        EXPECT_EQ(Record().PassedOn(c.message), 1) << c.what << ": passed on";
        EXPECT_TRUE(IsWindow(m_hWnd))
            << c.what << ": the window closes only when WM_CLOSE is handled";
    }
}

// Alt+F4 also makes the default processing post SC_CLOSE, which the window drops:
// it is the posted WM_CLOSE that closes it.
TEST_F(FullScreenProc, AltF4ClosesThroughThePostedCloseOnly) {
    Send(WM_SYSKEYDOWN, VK_F4, 0x203E0001);
    EXPECT_EQ(TakeMessages(m_hWnd, WM_CLOSE), 1);
    MSG msg;
    while (PeekMessageA(&msg, m_hWnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_TRUE(IsWindow(m_hWnd)) << "SC_CLOSE closed the window";
    Send(WM_CLOSE);
    EXPECT_FALSE(IsWindow(m_hWnd)) << "WM_CLOSE is left to the default processing";
}

struct ButtonCase {
    const char* what;
    UINT message;
    POINT from; // negative: counted from the screen's right or bottom edge
    POINT to;
    int nCloses;
};

POINT OnScreen(POINT pt, SIZE screen) {
    return POINT{pt.x < 0 ? screen.cx + pt.x : pt.x, pt.y < 0 ? screen.cy + pt.y : pt.y};
}

const ButtonCase kButtons[] = {
    {"left press", WM_LBUTTONDOWN, {500, 400}, {501, 399}, 1},
    {"right press", WM_RBUTTONDOWN, {500, 400}, {501, 399}, 1},
    {"middle press", WM_MBUTTONDOWN, {500, 400}, {501, 399}, 1},
    {"left release", WM_LBUTTONUP, {500, 400}, {500, 400}, 0},
    {"right release", WM_RBUTTONUP, {500, 400}, {500, 400}, 0},
    {"middle release", WM_MBUTTONUP, {500, 400}, {500, 400}, 0},
    {"left double click", WM_LBUTTONDBLCLK, {500, 400}, {500, 400}, 0},
    {"press in the bottom-right corner: no move at first", WM_LBUTTONDOWN, {-1, -1}, {-2, -2}, 1},
    {"press at the right edge: only down at first", WM_LBUTTONDOWN, {-1, 400}, {-1, 399}, 1},
    {"press at the bottom edge: only right at first", WM_RBUTTONDOWN, {500, -1}, {501, -2}, 1},
    {"press in the top-left corner", WM_MBUTTONDOWN, {0, 0}, {1, 0}, 1},
};

TEST_F(FullScreenProc, ButtonPressesNudgeTheCursorAndClose) {
    SIZE screen = ScreenSize();
    SetCursorPos(screen.cx + 5, screen.cy + 5);
    ASSERT_EQ(CursorPos(), (POINT{screen.cx - 1, screen.cy - 1}))
        << "the cursor is not held inside the screen";
    for (const ButtonCase& c : kButtons) {
        Record() = ProcRecord();
        POINT from = OnScreen(c.from, screen);
        EXPECT_EQ(SendAt(from, c.message, 0, 0), c.nCloses) << c.what;
        EXPECT_EQ(CursorPos(), OnScreen(c.to, screen)) << c.what;
        EXPECT_EQ(Record().PassedOn(c.message), 1) << c.what << ": passed on";
    }
}

TEST_F(FullScreenProc, NonClientDeactivationIsRefused) {
    EXPECT_EQ(Send(WM_NCACTIVATE, FALSE), 0);
    EXPECT_EQ(Record().PassedOn(WM_NCACTIVATE), 0) << "WM_NCACTIVATE 0 was passed on";
    EXPECT_NE(Send(WM_NCACTIVATE, TRUE), 0) << "the default processing's answer";
    EXPECT_EQ(Record().PassedOn(WM_NCACTIVATE), 1);
    Send(WM_NCACTIVATE, 0x10000);
    EXPECT_EQ(Record().PassedOn(WM_NCACTIVATE), 2) << "wParam is compared whole";
}

TEST_F(FullScreenProc, ScreenSaveAndCloseCommandsAreDropped) {
    EXPECT_EQ(Send(WM_SYSCOMMAND, SC_SCREENSAVE), 0);
    EXPECT_EQ(Send(WM_SYSCOMMAND, SC_CLOSE), 0);
    EXPECT_EQ(Record().PassedOn(WM_SYSCOMMAND), 0);
    EXPECT_TRUE(IsWindow(m_hWnd));
    Send(WM_SYSCOMMAND, SC_RESTORE);
    EXPECT_EQ(Record().PassedOn(WM_SYSCOMMAND), 1) << "other commands are passed on";
    EXPECT_TRUE(IsWindow(m_hWnd));
}

// The default processing reads SC_CLOSE with its low bits set as a close.
TEST_F(FullScreenProc, CloseCommandWithLowBitsSetIsPassedOn) {
    Send(WM_SYSCOMMAND, SC_CLOSE | 1);
    EXPECT_EQ(Record().PassedOn(WM_SYSCOMMAND), 1);
    EXPECT_FALSE(IsWindow(m_hWnd)) << "SC_CLOSE | 1 did not reach the default processing";
}

// The cursor is removed before the default processing sets the class cursor, which
// is the invisible one: no visible cursor either way.
TEST_F(FullScreenProc, CursorRequestsLeaveNoVisibleCursor) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    ASSERT_NE(GetCursor(), nullptr);
    Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(Record().PassedOn(WM_SETCURSOR), 1);
    ASSERT_TRUE(Record().bSetCursorDefaulted);
    EXPECT_EQ(Record().hCursorAtSetCursorDefault, nullptr) << "the cursor was not removed first";
    HCURSOR hClassCursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(m_hWnd, GCLP_HCURSOR));
    HCURSOR hNow = GetCursor();
    std::printf("[ cursor   ] after WM_SETCURSOR: %s\n", hNow == nullptr        ? "none"
                                                         : hNow == hClassCursor ? "the class cursor"
                                                                                : "another");
    EXPECT_TRUE(hNow == nullptr || hNow == hClassCursor)
        << "cursor " << static_cast<void*>(hNow) << " is neither none nor the invisible one";
}

TEST_F(FullScreenProc, DestructionPostsQuitAndStillStopsTheTimer) {
    ASSERT_EQ(GetApp(), nullptr) << "no main window that would post a quit of its own";
    DestroyWindow(m_hWnd);
    EXPECT_FALSE(IsWindow(m_hWnd));
    WPARAM nCode = 99;
    EXPECT_TRUE(TakeQuitMessage(&nCode)) << "no quit message posted";
    EXPECT_EQ(nCode, 0u);
    EXPECT_TRUE(Record().bDestroyHandled) << "WM_DESTROY was not passed on";
    EXPECT_FALSE(Record().bTimerLeftAfterDestroy) << "timer 999 still ran after WM_DESTROY";
    EXPECT_EQ(Record().nDestroyed, 1) << "the window deletes its object";
}

TEST_F(FullScreenProc, OtherMessagesArePassedOn) {
    const UINT messages[] = {WM_NULL, WM_USER + 5, WM_CHAR, WM_MOUSEWHEEL, WM_XBUTTONDOWN};
    for (UINT message : messages) {
        Send(message, 0, 0);
        EXPECT_EQ(Record().PassedOn(message), 1) << "message 0x" << std::hex << message;
    }
    EXPECT_EQ(TakeMessages(m_hWnd, WM_CLOSE), 0);
}

} // namespace
