// Loads from this test program's own bitmap resources (MyBitmap256Test.rc), whose
// sizes the resource table gives.
#include "MyBitmap256TestSupport.h"

#include <gtest/gtest.h>

using namespace bmp256test;

namespace {

void ExpectTopRowPicture(CMyBitmap256& bitmap) {
    EXPECT_EQ(bitmap.m_sizeBitmap.cx, 13);
    EXPECT_EQ(bitmap.m_sizeBitmap.cy, 10);
    for (int x = 0; x < 13; ++x)
        EXPECT_EQ(bitmap.IsOpaquePixel(x, 0) != FALSE, x % 2 == 1) << "top row, x " << x;
    for (int y = 1; y < 10; ++y)
        for (int x = 0; x < 13; ++x)
            ASSERT_TRUE(bitmap.IsOpaquePixel(x, y)) << "(" << x << ", " << y << ")";
}

class MyBitmap256Resource : public testing::Test {
protected:
    MessageCatcher m_messages;
    CMyBitmap256 m_bitmap;
};

TEST_F(MyBitmap256Resource, WithoutSizeImageTheEstimatedRowsAreUsed) {
    // Exactly 40 + 1024 + 160 bytes: every row, the top one last.
    ASSERT_TRUE(m_bitmap.LoadFromResource(MAKEINTRESOURCEA(701), TRUE));
    EXPECT_TRUE(m_bitmap.m_bLoaded);
    ExpectTopRowPicture(m_bitmap);
    EXPECT_TRUE(m_messages.Messages().empty()) << m_messages.Texts();
}

TEST_F(MyBitmap256Resource, ByName) {
    ASSERT_TRUE(m_bitmap.LoadFromResource("MYBITMAP256_TOPROW", TRUE));
    ExpectTopRowPicture(m_bitmap);
    ASSERT_TRUE(m_bitmap.LoadFromResource("mybitmap256_toprow", TRUE)) << "names ignore case";
}

TEST_F(MyBitmap256Resource, ResourceShorterThanTheEstimateIsRefused) {
    // The resource ends after 144 bytes of rows; the header promises 160.
    EXPECT_FALSE(m_bitmap.LoadFromResource(MAKEINTRESOURCEA(702), TRUE));
    EXPECT_FALSE(m_bitmap.m_bLoaded);
    EXPECT_EQ(m_bitmap.m_pBitmap, nullptr);
    EXPECT_TRUE(m_messages.Messages().empty()) << m_messages.Texts();
}

TEST_F(MyBitmap256Resource, BytesAfterThePixelDataAreIgnored) {
    ASSERT_TRUE(m_bitmap.LoadFromResource(MAKEINTRESOURCEA(703), TRUE));
    ExpectTopRowPicture(m_bitmap);
}

TEST_F(MyBitmap256Resource, Rle8Picture) {
    ASSERT_TRUE(m_bitmap.LoadFromResource(MAKEINTRESOURCEA(704), TRUE));
    ExpectTopRowPicture(m_bitmap);
    CMyBitmap256 uncompressed;
    ASSERT_TRUE(uncompressed.LoadFromResource(MAKEINTRESOURCEA(701), FALSE));
    Canvas a(13, 10);
    Canvas b(13, 10);
    EXPECT_TRUE(m_bitmap.BltImage(&a.DC(), 0, 0, 13, 10, 0, 0, SRCCOPY));
    EXPECT_TRUE(uncompressed.BltImage(&b.DC(), 0, 0, 13, 10, 0, 0, SRCCOPY));
    EXPECT_TRUE(a.Pixels() == b.Pixels()) << "the two codings give different pictures";
}

TEST_F(MyBitmap256Resource, Rle8SizeBeyondTheResourceIsRefused) {
    EXPECT_FALSE(m_bitmap.LoadFromResource(MAKEINTRESOURCEA(705), TRUE));
    EXPECT_FALSE(m_bitmap.m_bLoaded);
    EXPECT_TRUE(m_messages.Messages().empty()) << m_messages.Texts();
}

TEST_F(MyBitmap256Resource, OtherDepthGivesTheMessage) {
    ASSERT_TRUE(m_bitmap.LoadFromResource(MAKEINTRESOURCEA(701), FALSE));
    EXPECT_FALSE(m_bitmap.LoadFromResource(MAKEINTRESOURCEA(706), FALSE));
    ASSERT_EQ(m_messages.Messages().size(), 1u) << m_messages.Texts();
    EXPECT_EQ(m_messages.Messages()[0].text, "Not a 256 colour bitmap");
    EXPECT_FALSE(m_bitmap.m_bLoaded);
    EXPECT_EQ(m_bitmap.m_pBitmap, nullptr);
    EXPECT_EQ(m_bitmap.m_sizeBitmap.cx, 13) << "the size of the last 8-bit picture stays";
    EXPECT_EQ(m_bitmap.m_sizeBitmap.cy, 10);
}

TEST_F(MyBitmap256Resource, OnlyBitmapResourcesAreFound) {
    // 707 holds the picture as plain data; 700 does not exist.
    EXPECT_FALSE(m_bitmap.LoadFromResource(MAKEINTRESOURCEA(707), TRUE));
    EXPECT_FALSE(m_bitmap.LoadFromResource(MAKEINTRESOURCEA(700), TRUE));
    EXPECT_TRUE(m_messages.Messages().empty()) << m_messages.Texts();
}

} // namespace
