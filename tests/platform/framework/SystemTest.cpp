// The plain system services: the cursor, the program's resources, text.
#include "FrameworkTestIds.h"
#include "System.h"

#include <gtest/gtest.h>
#include "Object.h"

namespace {

TEST(Cursor, SetCursorOfNoneHidesItAndGivesThePrevious) {
    HCURSOR hArrow = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    ASSERT_NE(hArrow, nullptr);
    sys::SetCursor(hArrow);
    EXPECT_EQ(sys::SetCursor(nullptr), hArrow);
    EXPECT_EQ(GetCursor(), nullptr) << "no cursor is shown";
    EXPECT_EQ(sys::SetCursor(hArrow), nullptr);
    EXPECT_EQ(GetCursor(), hArrow);
}

TEST(Cursor, PositionIsInScreenPixels) {
    POINT saved = {};
    ASSERT_TRUE(sys::GetCursorPos(&saved));
    ASSERT_TRUE(sys::SetCursorPos(100, 120));
    POINT pt = {};
    ASSERT_TRUE(sys::GetCursorPos(&pt));
    POINT raw = {};
    GetCursorPos(&raw);
    EXPECT_EQ(pt.x, 100);
    EXPECT_EQ(pt.y, 120);
    EXPECT_EQ(raw.x, 100);
    EXPECT_EQ(raw.y, 120);
    sys::SetCursorPos(saved.x, saved.y);
}

TEST(Resources, BytesOfAResourceOfTheProgramOrNull) {
    DWORD size = 12345;
    const BYTE* pBytes =
        sys::FindResourceBytes(MAKEINTRESOURCEA(IDD_TEST_DIALOG), RT_DIALOG, &size);
    ASSERT_NE(pBytes, nullptr) << "dialog " << IDD_TEST_DIALOG;
    HRSRC hInfo =
        FindResourceA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_TEST_DIALOG), RT_DIALOG);
    ASSERT_NE(hInfo, nullptr);
    EXPECT_EQ(size, SizeofResource(GetModuleHandleA(nullptr), hInfo));
    // An extended template begins with version 1 and signature 0xFFFF.
    EXPECT_EQ(pBytes[0], 1);
    EXPECT_EQ(pBytes[2], 0xFF);
    EXPECT_EQ(pBytes[3], 0xFF);

    size = 12345;
    EXPECT_EQ(sys::FindResourceBytes(MAKEINTRESOURCEA(IDD_MISSING_DIALOG), RT_DIALOG, &size),
              nullptr);
    EXPECT_EQ(size, 12345u) << "a missing resource leaves the size alone";
    EXPECT_EQ(sys::LoadCursorResource(IDD_MISSING_DIALOG), nullptr);
}

TEST(Text, LowerCaseAndComparisonWithoutCase) {
    char text[] = "Screen SAVER /S";
    sys::CharLower(text);
    EXPECT_STREQ(text, "screen saver /s");
    char empty[] = "";
    sys::CharLower(empty);
    EXPECT_STREQ(empty, "");
    EXPECT_EQ(sys::CompareNoCase("s", "S"), 0);
    EXPECT_EQ(sys::CompareNoCase("", ""), 0);
    EXPECT_NE(sys::CompareNoCase("s", "p"), 0);
    EXPECT_NE(sys::CompareNoCase("s", ""), 0);
    EXPECT_NE(sys::CompareNoCase("sc", "s"), 0);
}

} // namespace
