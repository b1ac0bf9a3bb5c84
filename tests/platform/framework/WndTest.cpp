// Windows of the framework: message tables, default processing, creation and
// destruction, temporary objects for foreign handles, window classes.
#include "FrameworkTestSupport.h"
#include "MessagePump.h"
#include "WindowDC.h"
#include "Wnd.h"

#include <gtest/gtest.h>
#include "Object.h"

#include <string>
#include <vector>

namespace {

using fwtest::PlainClass;

const UINT WM_BASE_ONLY = WM_APP + 1;
const UINT WM_BOTH = WM_APP + 2;
const UINT WM_UNHANDLED = WM_APP + 3;
const UINT WM_REPLACED = WM_APP + 7;

std::string TextOf(HWND hWnd) {
    char text[64] = "";
    GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

class CBaseTestWnd : public CWnd {
public:
    BOOL Create(LPCSTR lpszTitle) {
        return CreateEx(0, PlainClass(), lpszTitle, WS_POPUP, 0, 0, 40, 30, nullptr, nullptr);
    }

protected:
    LRESULT OnBaseOnly(WPARAM, LPARAM) { return 100; }
    LRESULT OnBoth(WPARAM, LPARAM) { return 200; }

    DECLARE_MESSAGE_TABLE()
};

BEGIN_MESSAGE_TABLE(CBaseTestWnd, CWnd)
ON_MESSAGE(WM_BASE_ONLY, OnBaseOnly)
ON_MESSAGE(WM_BOTH, OnBoth)
END_MESSAGE_TABLE()

class CDerivedTestWnd : public CBaseTestWnd {
public:
    bool m_bPassOnSetText = true;
    int m_nSetText = 0;
    int m_nCreate = 0;
    SIZE m_sizeCreated = {0, 0};

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) {
        ++m_nCreate;
        m_sizeCreated = {lpCreateStruct->cx, lpCreateStruct->cy};
        return CWnd::OnCreate(lpCreateStruct);
    }
    LRESULT OnBothDerived(WPARAM wParam, LPARAM lParam) {
        return 300 + static_cast<LRESULT>(wParam) + lParam;
    }
    LRESULT OnGetTextLength(WPARAM, LPARAM) { return Default() + 1000; }
    LRESULT OnSetText(WPARAM, LPARAM) {
        ++m_nSetText;
        return m_bPassOnSetText ? Default() : TRUE;
    }

    DECLARE_MESSAGE_TABLE()
};

BEGIN_MESSAGE_TABLE(CDerivedTestWnd, CBaseTestWnd)
ON_CREATE()
ON_MESSAGE(WM_BOTH, OnBothDerived)
ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_TABLE()

TEST(MessageTable, DerivedHandlerThenBaseHandlerThenDefaultProcessing) {
    CBaseTestWnd base;
    CDerivedTestWnd derived;
    ASSERT_TRUE(base.Create("abc"));
    ASSERT_TRUE(derived.Create("abc"));

    EXPECT_EQ(derived.SendMessage(WM_BOTH, 5, 7), 312) << "the derived class's own handler";
    EXPECT_EQ(base.SendMessage(WM_BOTH, 5, 7), 200) << "the base class's handler on a base object";
    EXPECT_EQ(derived.SendMessage(WM_BASE_ONLY), 100) << "a message only the base class handles";
    EXPECT_EQ(derived.SendMessage(WM_UNHANDLED, 1, 2), 0) << "nobody handles it: DefWindowProc";
    EXPECT_EQ(base.SendMessage(WM_GETTEXTLENGTH), 3) << "default processing of an unhandled one";

    base.DestroyWindow();
    derived.DestroyWindow();
    EXPECT_EQ(base.m_hWnd, nullptr);
    EXPECT_EQ(derived.m_hWnd, nullptr);
}

TEST(MessageTable, HandlerRunsDefaultProcessingOnRequest) {
    CDerivedTestWnd wnd;
    ASSERT_TRUE(wnd.Create("abc"));
    EXPECT_EQ(wnd.m_nCreate, 1) << "ON_CREATE reaches the derived class";
    EXPECT_EQ(wnd.m_sizeCreated.cx, 40);
    EXPECT_EQ(wnd.m_sizeCreated.cy, 30);

    EXPECT_EQ(wnd.SendMessage(WM_GETTEXTLENGTH), 1003) << "Default() gave the text length 3";

    wnd.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("passed on"));
    EXPECT_EQ(TextOf(wnd.m_hWnd), "passed on") << "the handler ran the default processing";
    wnd.m_bPassOnSetText = false;
    wnd.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("kept back"));
    EXPECT_EQ(TextOf(wnd.m_hWnd), "passed on") << "a handler that does not pass it on replaces it";
    EXPECT_EQ(wnd.m_nSetText, 2);
    wnd.DestroyWindow();
}

TEST(MessageTable, DefaultOutsideAnyMessageDoesNothing) {
    struct Probe : CWnd {
        LRESULT Run() { return Default(); }
    } probe;
    EXPECT_EQ(probe.Run(), 0);
}

// A handler table entry for each of the handler kinds the program uses.
class CHandlersWnd : public CWnd {
public:
    std::vector<UINT_PTR> m_timers;
    int m_nPaint = 0;
    HWND m_hPaletteChangedBy = nullptr;
    BOOL m_bRealized = TRUE;
    int m_nCommand = 0;
    bool m_bChildAliveAtDestroy = false;
    HWND m_hChild = nullptr;

protected:
    void OnTimer(UINT_PTR nIDEvent) { m_timers.push_back(nIDEvent); }
    void OnPaint() {
        CPaintDC dc(this);
        ++m_nPaint;
    }
    BOOL OnQueryNewPalette() { return m_bRealized; }
    void OnPaletteChanged(CWnd* pFocusWnd) { m_hPaletteChangedBy = HandleOf(pFocusWnd); }
    void OnDestroy() {
        m_bChildAliveAtDestroy = IsWindow(m_hChild) != FALSE;
        CWnd::OnDestroy();
    }
    void OnCommand42() { ++m_nCommand; }

    DECLARE_MESSAGE_TABLE()
};

BEGIN_MESSAGE_TABLE(CHandlersWnd, CWnd)
ON_TIMER()
ON_PAINT()
ON_QUERYNEWPALETTE()
ON_PALETTECHANGED()
ON_DESTROY()
ON_COMMAND_ID(42, OnCommand42)
END_MESSAGE_TABLE()

class HandlersWindow : public testing::Test {
protected:
    void SetUp() override {
        testsupport::DispatchWaiting();
        ASSERT_TRUE(m_wnd.CreateEx(0, PlainClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                   nullptr, nullptr));
    }
    void TearDown() override {
        m_wnd.DestroyWindow();
        testsupport::DispatchWaiting();
    }
    CHandlersWnd m_wnd;
};

TEST_F(HandlersWindow, TimerMessagesCarryTheirIdUntilKilled) {
    ASSERT_EQ(m_wnd.SetTimer(999, 10), 999u);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_wnd.m_timers.size() >= 2; }))
        << "no WM_TIMER within the time limit";
    for (UINT_PTR id : m_wnd.m_timers)
        EXPECT_EQ(id, 999u);
    EXPECT_TRUE(m_wnd.KillTimer(999));
    testsupport::DispatchWaiting();
    size_t seen = m_wnd.m_timers.size();
    Sleep(50);
    testsupport::DispatchWaiting();
    EXPECT_EQ(m_wnd.m_timers.size(), seen) << "WM_TIMER after KillTimer";
}

TEST_F(HandlersWindow, UpdateWindowPaintsAnInvalidatedWindowAtOnce) {
    m_wnd.UpdateWindow();
    int before = m_wnd.m_nPaint;
    m_wnd.InvalidateRect(nullptr, TRUE);
    m_wnd.UpdateWindow();
    EXPECT_EQ(m_wnd.m_nPaint, before + 1) << "the paint request is handled inside UpdateWindow";
    m_wnd.UpdateWindow();
    EXPECT_EQ(m_wnd.m_nPaint, before + 1) << "the paint context validated the window";
}

TEST_F(HandlersWindow, PaletteHandlersGetTheirResultAndWindow) {
    HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    m_wnd.SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(other));
    EXPECT_EQ(m_wnd.m_hPaletteChangedBy, other) << "the window of WPARAM, as a CWnd";
    m_wnd.m_bRealized = TRUE;
    EXPECT_EQ(m_wnd.SendMessage(WM_QUERYNEWPALETTE), TRUE);
    m_wnd.m_bRealized = FALSE;
    EXPECT_EQ(m_wnd.SendMessage(WM_QUERYNEWPALETTE), FALSE);
    DestroyWindow(other);
    CWnd::DeleteTempMap();
}

TEST_F(HandlersWindow, CommandByIdReachesItsHandler) {
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(42, BN_CLICKED), 0);
    EXPECT_EQ(m_wnd.m_nCommand, 1);
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(43, BN_CLICKED), 0);
    m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(42, EN_CHANGE), 0);
    EXPECT_EQ(m_wnd.m_nCommand, 1) << "another id or another notification code";
}

TEST_F(HandlersWindow, DestroyComesBeforeTheChildrenAreDestroyed) {
    HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_wnd.m_hWnd, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(child, nullptr);
    m_wnd.m_hChild = child;
    ASSERT_TRUE(m_wnd.DestroyWindow());
    EXPECT_TRUE(m_wnd.m_bChildAliveAtDestroy) << "WM_DESTROY reached the parent after its child";
    EXPECT_FALSE(IsWindow(child));
}

// Replaces the window procedure for one message and passes the others on.
class CReplacedProcWnd : public CBaseTestWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_REPLACED)
            return 77;
        return CBaseTestWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(MessageTable, ReplacedWindowProcedureEndsInTheTables) {
    CReplacedProcWnd wnd;
    ASSERT_TRUE(wnd.Create("abcd"));
    EXPECT_EQ(wnd.SendMessage(WM_REPLACED), 77);
    EXPECT_EQ(wnd.SendMessage(WM_BOTH), 200) << "passed on to the message table";
    EXPECT_EQ(wnd.SendMessage(WM_GETTEXTLENGTH), 4) << "passed on to default processing";
    wnd.DestroyWindow();
}

// A window made with new that deletes itself after its last message.
class CSelfDeletingWnd : public CWnd {
public:
    static std::vector<std::string> s_log;
    static bool s_bHandleDetachedInHook;

    ~CSelfDeletingWnd() override { s_log.push_back("destructor"); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_DESTROY)
            s_log.push_back("WM_DESTROY");
        if (message == WM_NCDESTROY)
            s_log.push_back("WM_NCDESTROY");
        return CWnd::WindowProc(message, wParam, lParam);
    }

protected:
    void PostNcDestroy() override {
        s_bHandleDetachedInHook = m_hWnd == nullptr;
        s_log.push_back("PostNcDestroy");
        delete this;
    }
};

std::vector<std::string> CSelfDeletingWnd::s_log;
bool CSelfDeletingWnd::s_bHandleDetachedInHook = false;

class SelfDeletingWindow : public testing::Test {
protected:
    void SetUp() override {
        testsupport::DispatchWaiting();
        CSelfDeletingWnd::s_log.clear();
        CSelfDeletingWnd::s_bHandleDetachedInHook = false;
    }
    void TearDown() override { testsupport::DispatchWaiting(); }
    const std::vector<std::string> kLastMessages = {"WM_DESTROY", "WM_NCDESTROY", "PostNcDestroy",
                                                    "destructor"};
};

TEST_F(SelfDeletingWindow, DeletesItsObjectAfterItsLastMessage) {
    CSelfDeletingWnd* pWnd = new CSelfDeletingWnd;
    ASSERT_TRUE(pWnd->CreateEx(0, PlainClass(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HWND hWnd = pWnd->m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), pWnd);
    ASSERT_TRUE(DestroyWindow(hWnd));
    EXPECT_EQ(CSelfDeletingWnd::s_log, kLastMessages);
    EXPECT_TRUE(CSelfDeletingWnd::s_bHandleDetachedInHook) << "the hook runs on a detached object";
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr) << "the handle is no longer mapped";
}

TEST_F(SelfDeletingWindow, ClosesThroughAQueuedCloseMessage) {
    CSelfDeletingWnd* pWnd = new CSelfDeletingWnd;
    ASSERT_TRUE(pWnd->CreateEx(0, PlainClass(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HWND hWnd = pWnd->m_hWnd;
    ASSERT_TRUE(pWnd->PostMessage(WM_CLOSE));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(hWnd); }))
        << "WM_CLOSE did not destroy";
    EXPECT_EQ(CSelfDeletingWnd::s_log, kLastMessages);
}

// Refuses to be created.
class CRefusingWnd : public CSelfDeletingWnd {
protected:
    int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_TABLE()
};

BEGIN_MESSAGE_TABLE(CRefusingWnd, CSelfDeletingWnd)
ON_CREATE()
END_MESSAGE_TABLE()

TEST_F(SelfDeletingWindow, RefusedCreationFailsAndStillDeletesTheObject) {
    CRefusingWnd* pWnd = new CRefusingWnd;
    EXPECT_FALSE(pWnd->CreateEx(0, PlainClass(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_FALSE(CSelfDeletingWnd::s_log.empty());
    EXPECT_EQ(CSelfDeletingWnd::s_log.back(), "destructor");
}

TEST(CreateEx, PassesStyleSizeParentAndEmptyTitle) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_TOOLWINDOW, PlainClass(), "", WS_POPUP, 10, 20, 200, 100,
                                nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, PlainClass(), "", WS_CHILD | WS_VISIBLE, 5, 6, 30, 40,
                               parent.m_hWnd, nullptr));
    EXPECT_EQ(GetWindowLongA(parent.m_hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetWindowLongA(child.m_hWnd, GWL_ID), 0);
    EXPECT_EQ(GetWindowTextLengthA(child.m_hWnd), 0);

    RECT rc;
    parent.GetWindowRect(&rc);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 20);
    EXPECT_EQ(rc.right, 210);
    EXPECT_EQ(rc.bottom, 120);
    child.GetClientRect(&rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 30);
    EXPECT_EQ(rc.bottom, 40);
    POINT pt = {15 + 5, 26 + 6};
    child.ScreenToClient(&pt);
    EXPECT_EQ(pt.x, 5);
    EXPECT_EQ(pt.y, 6);

    EXPECT_EQ(child.GetParent(), &parent) << "a child's parent is the parent's own object";
    EXPECT_EQ(parent.GetParent(), nullptr) << "a top-level window has no parent";
    EXPECT_FALSE(child.CreateEx(0, PlainClass(), "", WS_CHILD, 0, 0, 1, 1, parent.m_hWnd, nullptr))
        << "an object that holds a window makes no second one";
    parent.DestroyWindow();
    EXPECT_EQ(child.m_hWnd, nullptr) << "the child was destroyed and detached with its parent";
}

TEST(CreateEx, OwnedPopupHasNoParent) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, PlainClass(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, PlainClass(), "", WS_POPUP, 0, 0, 10, 10, owner.m_hWnd, nullptr));
    EXPECT_EQ(GetWindow(popup.m_hWnd, GW_OWNER), owner.m_hWnd);
    EXPECT_EQ(popup.GetParent(), nullptr) << "an owned popup is still top-level";
    popup.DestroyWindow();
    owner.DestroyWindow();
}

TEST(CreateEx, RefusesAClassOfAnotherWindowProcedure) {
    // Such a window's messages would never reach the object.
    CWnd wnd;
    EXPECT_FALSE(
        wnd.CreateEx(0, "STATIC", "system class window", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(FindWindowA("STATIC", "system class window"), nullptr) << "no window is left";
    EXPECT_FALSE(wnd.CreateEx(0, "no such class", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));

    // The failures leave nothing behind for the next creation.
    CBaseTestWnd next;
    ASSERT_TRUE(next.Create("next"));
    EXPECT_EQ(CWnd::FromHandlePermanent(next.m_hWnd), &next);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    next.DestroyWindow();
}

TEST(FromHandle, ForeignHandleGetsOneTemporaryObjectUntilTheMapIsCleared) {
    HWND foreign = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(foreign), nullptr);
    CWnd* pTemp = CWnd::FromHandle(foreign);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, foreign);
    EXPECT_EQ(CWnd::FromHandle(foreign), pTemp) << "the same temporary object while it lives";
    EXPECT_EQ(CWnd::FromHandlePermanent(foreign), nullptr) << "a temporary object is not bound";
    RECT rc;
    pTemp->GetClientRect(&rc);
    EXPECT_EQ(rc.right, 10) << "a temporary object works on its handle";

    CWnd::DeleteTempMap();
    CWnd* pAgain = CWnd::FromHandle(foreign);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->m_hWnd, foreign);
    DestroyWindow(foreign);
    CWnd::DeleteTempMap();

    CWnd own;
    ASSERT_TRUE(own.CreateEx(0, PlainClass(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(CWnd::FromHandle(own.m_hWnd), &own) << "an own window's object is permanent";
    own.DestroyWindow();
}

TEST(FromHandle, DesktopAndDialogItems) {
    CWnd* pDesktop = CWnd::GetDesktopWindow();
    ASSERT_NE(pDesktop, nullptr);
    EXPECT_EQ(pDesktop->m_hWnd, GetDesktopWindow());

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, PlainClass(), "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    HWND item = CreateWindowExA(0, "BUTTON", "", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(1234)),
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(item, nullptr);
    CWnd* pItem = parent.GetDlgItem(1234);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->m_hWnd, item);
    EXPECT_EQ(parent.GetDlgItem(4321), nullptr) << "no such child";
    parent.DestroyWindow();
    CWnd::DeleteTempMap();
}

TEST(RegisterWndClass, SameNameForTheSameArguments) {
    HCURSOR hArrow = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    LPCSTR plain = CWnd::RegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, nullptr);
    LPCSTR again = CWnd::RegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, nullptr);
    LPCSTR withCursor = CWnd::RegisterWndClass(CS_HREDRAW | CS_VREDRAW, hArrow, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(withCursor, nullptr);
    EXPECT_STREQ(plain, again);
    EXPECT_STRNE(plain, withCursor);
    EXPECT_STRNE(plain, CWnd::RegisterWndClass(CS_HREDRAW, nullptr, nullptr, nullptr));

    WNDCLASSA wc = {};
    ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), withCursor, &wc)) << withCursor;
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(wc.hCursor, hArrow);
    EXPECT_EQ(wc.hbrBackground, nullptr);
    EXPECT_EQ(wc.hIcon, nullptr);
    EXPECT_EQ(wc.lpfnWndProc, &CWnd::StandardWndProc);
}

} // namespace
