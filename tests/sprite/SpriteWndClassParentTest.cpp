// The first sprite window of this program has a parent: the one class has no
// cursor, and a later top-level window uses it too.
#include "SpriteWndClassTest.h"

using namespace spritetest;

TEST(SpriteWndClassParentFirst, ClassHasNoCursorForEveryWindow) {
    ASSERT_EQ(CSpriteWnd::s_pszWndClass, nullptr) << "no class before the first creation";
    ParentWindow parent;
    CSpriteWnd child(FALSE);
    ExpectChildCreated(child, parent);
    ASSERT_NE(CSpriteWnd::s_pszWndClass, nullptr);
    EXPECT_EQ(ClassNameOf(child.m_hWnd), CSpriteWnd::s_pszWndClass);
    EXPECT_EQ(ClassCursorOf(child.m_hWnd), nullptr) << "no cursor";
    EXPECT_EQ(GetClassLongPtrA(child.m_hWnd, GCLP_HICON), 0) << "no icon";
    EXPECT_EQ(GetClassLongPtrA(child.m_hWnd, GCLP_HBRBACKGROUND), 0) << "no brush";
    EXPECT_EQ(GetClassLongPtrA(child.m_hWnd, GCL_STYLE), CS_HREDRAW | CS_VREDRAW);

    LPCSTR pszFirst = CSpriteWnd::s_pszWndClass;
    CSpriteWnd topLevel(FALSE);
    ExpectTopLevelCreated(topLevel);
    EXPECT_EQ(CSpriteWnd::s_pszWndClass, pszFirst);
    EXPECT_EQ(ClassNameOf(topLevel.m_hWnd), ClassNameOf(child.m_hWnd)) << "the class is reused";
    EXPECT_EQ(ClassCursorOf(topLevel.m_hWnd), nullptr) << "still without a cursor";
    if (!HasInvisibleCursor())
        std::printf("[ note     ] cursor resource %d not linked: a class with it could not be "
                    "told apart by its cursor\n",
                    IDC_INVISIBLE);
    topLevel.DestroyWindow();
    child.DestroyWindow();
}
