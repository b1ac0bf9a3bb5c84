// The first sprite window of this program has no parent: the one class gets the
// invisible cursor, and a later child window uses it too.
#include "SpriteWndClassTest.h"

using namespace spritetest;

TEST(SpriteWndClassNoParentFirst, ClassHasTheInvisibleCursorForEveryWindow) {
    if (!HasInvisibleCursor())
        GTEST_SKIP() << "cursor resource " << IDC_INVISIBLE << " is not linked into this program";
    ASSERT_EQ(CSpriteWnd::s_pszWndClass, nullptr) << "no class before the first creation";
    CSpriteWnd topLevel(FALSE);
    ExpectTopLevelCreated(topLevel);
    ASSERT_NE(CSpriteWnd::s_pszWndClass, nullptr);
    EXPECT_EQ(ClassNameOf(topLevel.m_hWnd), CSpriteWnd::s_pszWndClass);
    ASSERT_NE(InvisibleCursor(), nullptr);
    EXPECT_EQ(ClassCursorOf(topLevel.m_hWnd), InvisibleCursor());
    EXPECT_EQ(GetClassLongPtrA(topLevel.m_hWnd, GCLP_HICON), 0) << "no icon";
    EXPECT_EQ(GetClassLongPtrA(topLevel.m_hWnd, GCLP_HBRBACKGROUND), 0) << "no brush";
    EXPECT_EQ(GetClassLongPtrA(topLevel.m_hWnd, GCL_STYLE), CS_HREDRAW | CS_VREDRAW);

    LPCSTR pszFirst = CSpriteWnd::s_pszWndClass;
    ParentWindow parent;
    CSpriteWnd child(FALSE);
    ExpectChildCreated(child, parent);
    EXPECT_EQ(CSpriteWnd::s_pszWndClass, pszFirst);
    EXPECT_EQ(ClassNameOf(child.m_hWnd), ClassNameOf(topLevel.m_hWnd)) << "the class is reused";
    EXPECT_EQ(ClassCursorOf(child.m_hWnd), InvisibleCursor()) << "with its cursor";
    child.DestroyWindow();
    topLevel.DestroyWindow();
}
