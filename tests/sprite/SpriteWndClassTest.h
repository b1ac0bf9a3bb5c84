// Checks shared by the two programs that create sprite windows in opposite orders.
#pragma once

#include "SpriteTestSupport.h"

#include "resource.h"

namespace spritetest {

// Whether this program holds the invisible cursor resource.
inline bool HasInvisibleCursor() {
    return FindResourceA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_INVISIBLE),
                         RT_GROUP_CURSOR) != nullptr;
}

inline HCURSOR InvisibleCursor() {
    return LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_INVISIBLE));
}

inline std::string ClassNameOf(HWND hWnd) {
    char name[256] = "";
    GetClassNameA(hWnd, name, sizeof name);
    return name;
}

inline HCURSOR ClassCursorOf(HWND hWnd) {
    return reinterpret_cast<HCURSOR>(GetClassLongPtrA(hWnd, GCLP_HCURSOR));
}

// A plain window to be the parent.
class ParentWindow {
public:
    ParentWindow()
        : m_hWnd(CreateWindowExA(0, "STATIC", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr)),
          m_wnd() {
        m_wnd.m_hWnd = m_hWnd;
    }
    ~ParentWindow() {
        m_wnd.m_hWnd = nullptr;
        DestroyWindow(m_hWnd);
    }
    ParentWindow(const ParentWindow&) = delete;
    ParentWindow& operator=(const ParentWindow&) = delete;
    CWnd* Wnd() { return &m_wnd; }
    HWND Handle() const { return m_hWnd; }

private:
    HWND m_hWnd;
    CWnd m_wnd;
};

// Creates a child of the parent and checks its place and style.
inline void ExpectChildCreated(CSpriteWnd& wnd, ParentWindow& parent) {
    RECT rc = {10, 20, 110, 70};
    ASSERT_TRUE(wnd.CreateSpriteWnd(0, WS_CHILD | WS_VISIBLE, rc, parent.Wnd(), 7, &rc));
    EXPECT_EQ(GetParent(wnd.m_hWnd), parent.Handle());
    EXPECT_EQ(GetDlgCtrlID(wnd.m_hWnd), 0) << "child identifier 0, whatever nID says";
    RECT client;
    GetWindowRect(wnd.m_hWnd, &client);
    MapWindowPoints(nullptr, parent.Handle(), reinterpret_cast<POINT*>(&client), 2);
    EXPECT_EQ(client, rc);
}

inline void ExpectTopLevelCreated(CSpriteWnd& wnd) {
    RECT rc = {30, 40, 130, 90};
    ASSERT_TRUE(wnd.CreateSpriteWnd(WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, rc, nullptr, 0, nullptr));
    EXPECT_EQ(GetParent(wnd.m_hWnd), nullptr);
    EXPECT_TRUE(GetWindowLongA(wnd.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT actual;
    GetWindowRect(wnd.m_hWnd, &actual);
    EXPECT_EQ(actual, rc);
}

} // namespace spritetest
