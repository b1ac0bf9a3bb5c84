// The window layer's messages in the order the system gives them: creating, activating,
// destroying, and taking what waits in the queue.
#include "Object.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Heard {
    HWND hWnd;
    UINT message;
};

std::vector<Heard> g_heard;
bool g_bRefuseCreate = false;

LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    g_heard.push_back(Heard{hWnd, message});
    if (message == WM_CREATE && g_bRefuseCreate)
        return -1;
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

LPCSTR RecordingClass() {
    static const char kName[] = "QuibelRecordingWindow";
    WNDCLASSA wc = {};
    if (!GetClassInfoA(GetModuleHandleA(nullptr), kName, &wc)) {
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kName;
        RegisterClassA(&wc);
    }
    return kName;
}

HWND CreateRecorded(DWORD dwStyle, HWND hParent, int x = 0, int y = 0) {
    return CreateWindowExA(0, RecordingClass(), "", dwStyle, x, y, 60, 40, hParent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// Where the first `message` for hWnd was heard; -1 when it was not.
int FirstHeard(HWND hWnd, UINT message) {
    for (size_t i = 0; i < g_heard.size(); ++i)
        if (g_heard[i].hWnd == hWnd && g_heard[i].message == message)
            return static_cast<int>(i);
    return -1;
}

std::string Name(UINT message) {
    static const std::pair<UINT, const char*> names[] = {{WM_NCCREATE, "WM_NCCREATE"},
                                                         {WM_CREATE, "WM_CREATE"},
                                                         {WM_SIZE, "WM_SIZE"},
                                                         {WM_MOVE, "WM_MOVE"},
                                                         {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
                                                         {WM_NCACTIVATE, "WM_NCACTIVATE"},
                                                         {WM_ACTIVATE, "WM_ACTIVATE"},
                                                         {WM_SETFOCUS, "WM_SETFOCUS"},
                                                         {WM_DESTROY, "WM_DESTROY"},
                                                         {WM_NCDESTROY, "WM_NCDESTROY"},
                                                         {WM_PAINT, "WM_PAINT"},
                                                         {WM_TIMER, "WM_TIMER"},
                                                         {WM_QUIT, "WM_QUIT"},
                                                         {WM_APP, "WM_APP"}};
    for (const auto& name : names)
        if (name.first == message)
            return name.second;
    return "message " + std::to_string(message);
}

void Drain() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

class Recorded : public testing::Test {
protected:
    void SetUp() override {
        Drain();
        g_heard.clear();
        g_bRefuseCreate = false;
    }
    void TearDown() override { g_bRefuseCreate = false; }
};

TEST_F(Recorded, ANewVisiblePopupHearsItsCreationInOrder) {
    HWND hWnd = CreateRecorded(WS_POPUP | WS_VISIBLE, nullptr);
    ASSERT_NE(hWnd, nullptr);
    const std::pair<UINT, UINT> orders[] = {
        {WM_NCCREATE, WM_CREATE},   {WM_CREATE, WM_SIZE},         {WM_CREATE, WM_MOVE},
        {WM_CREATE, WM_SHOWWINDOW}, {WM_SHOWWINDOW, WM_ACTIVATE}, {WM_NCACTIVATE, WM_ACTIVATE},
        {WM_ACTIVATE, WM_SETFOCUS}};
    for (const auto& order : orders) {
        int nFirst = FirstHeard(hWnd, order.first);
        int nSecond = FirstHeard(hWnd, order.second);
        EXPECT_NE(nFirst, -1) << Name(order.first) << " never came";
        EXPECT_LT(nFirst, nSecond) << Name(order.first) << " before " << Name(order.second);
    }
    EXPECT_EQ(GetActiveWindow(), hWnd) << "a shown popup becomes the active window";
    DestroyWindow(hWnd);
}

TEST_F(Recorded, ARefusedCreationGivesNoWindowAndEndsWithNcDestroy) {
    g_bRefuseCreate = true;
    HWND hWnd = CreateRecorded(WS_POPUP, nullptr);
    EXPECT_EQ(hWnd, nullptr);
    ASSERT_FALSE(g_heard.empty());
    EXPECT_EQ(g_heard.back().message, static_cast<UINT>(WM_NCDESTROY))
        << "the last message was " << Name(g_heard.back().message);
    EXPECT_FALSE(IsWindow(g_heard.back().hWnd));
}

TEST_F(Recorded, DestroyGoesDownTheTreeAndNcDestroyComesBackUp) {
    HWND hParent = CreateRecorded(WS_POPUP, nullptr);
    HWND hChild = CreateRecorded(WS_CHILD | WS_VISIBLE, hParent, 5, 5);
    ASSERT_NE(hChild, nullptr);
    g_heard.clear();
    EXPECT_TRUE(DestroyWindow(hParent));
    const int steps[] = {FirstHeard(hParent, WM_DESTROY), FirstHeard(hChild, WM_DESTROY),
                         FirstHeard(hChild, WM_NCDESTROY), FirstHeard(hParent, WM_NCDESTROY)};
    const char* const names[] = {"parent's WM_DESTROY", "child's WM_DESTROY",
                                 "child's WM_NCDESTROY", "parent's WM_NCDESTROY"};
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(steps[i], -1) << names[i] << " never came";
    for (int i = 0; i + 1 < 4; ++i)
        EXPECT_LT(steps[i], steps[i + 1]) << names[i] << " before " << names[i + 1];
    EXPECT_FALSE(IsWindow(hChild));
    EXPECT_FALSE(DestroyWindow(hParent)) << "a destroyed window cannot be destroyed again";
    EXPECT_FALSE(PostMessageA(hParent, WM_APP, 0, 0)) << "nor be posted to";
}

TEST_F(Recorded, QueueGivesPostedThenQuitThenPaintThenTimer) {
    HWND hWnd = CreateRecorded(WS_POPUP | WS_VISIBLE, nullptr);
    ASSERT_NE(hWnd, nullptr);
    Drain();
    ASSERT_NE(SetTimer(hWnd, 7, USER_TIMER_MINIMUM, nullptr), 0u);
    Sleep(50);
    InvalidateRect(hWnd, nullptr, FALSE);
    PostQuitMessage(3);
    PostMessageA(hWnd, WM_APP, 0, 0);
    const UINT expected[] = {WM_APP, WM_QUIT, WM_PAINT, WM_TIMER};
    for (UINT message : expected) {
        MSG msg = {};
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            << "nothing where " << Name(message) << " was due";
        EXPECT_EQ(msg.message, message)
            << Name(msg.message) << " came where " << Name(message) << " was due";
        if (msg.message == WM_QUIT) {
            EXPECT_EQ(msg.wParam, 3u) << "the quit code";
        } else if (msg.message == WM_TIMER) {
            EXPECT_EQ(msg.wParam, 7u) << "the timer's id";
        } else if (msg.message == WM_PAINT) {
            ValidateRect(hWnd, nullptr);
        }
    }
    KillTimer(hWnd, 7);
    DestroyWindow(hWnd);
}

TEST_F(Recorded, PaintWaitsUntilTheWindowIsValidated) {
    HWND hWnd = CreateRecorded(WS_POPUP | WS_VISIBLE, nullptr);
    ASSERT_NE(hWnd, nullptr);
    Drain();
    InvalidateRect(hWnd, nullptr, FALSE);
    MSG msg = {};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(PeekMessageA(&msg, hWnd, WM_PAINT, WM_PAINT, PM_REMOVE)) << "take " << i;
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    }
    ValidateRect(hWnd, nullptr);
    EXPECT_FALSE(PeekMessageA(&msg, hWnd, WM_PAINT, WM_PAINT, PM_REMOVE));
    DestroyWindow(hWnd);
}

TEST_F(Recorded, TimersOfAWindowAreKilledOnceAndNotForAStaleWindow) {
    HWND hWnd = CreateRecorded(WS_POPUP, nullptr);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_NE(SetTimer(hWnd, 5, 0, nullptr), 0u) << "a period below the minimum is raised to it";
    EXPECT_TRUE(KillTimer(hWnd, 5));
    EXPECT_FALSE(KillTimer(hWnd, 5)) << "the second kill finds no timer";
    DestroyWindow(hWnd);
    EXPECT_EQ(SetTimer(hWnd, 5, 100, nullptr), 0u) << "no timer for a destroyed window";
}

} // namespace
