// Drawing over a patterned destination (opaque, transparent, silhouette) and the
// pixel test, for uncompressed and RLE8 pictures. Results are compared as raw
// device values, which are exact at every depth.
#include "MyBitmap256TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace bmp256test;

namespace {

const int kWidth = 24;
const int kHeight = 16;
const int kCanvasWidth = 40;
const int kCanvasHeight = 30;
// Where the whole picture is drawn on the canvas.
const int kLeft = 5;
const int kTop = 7;

enum class Coding { Rgb, Rle8 };

std::string CodingName(const testing::TestParamInfo<Coding>& coding) {
    return coding.param == Coding::Rgb ? "Uncompressed" : "Rle8";
}

class MyBitmap256Draw : public testing::TestWithParam<Coding> {
protected:
    MyBitmap256Draw() : m_picture(MakeTestPicture(kWidth, kHeight)) {
        if (GetParam() == Coding::Rle8)
            m_picture.UseRle8();
    }

    void Load(CMyBitmap256& bitmap, BOOL bMask) {
        std::vector<BYTE> dib = m_picture.Packed();
        ASSERT_TRUE(bitmap.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), bMask));
    }

    // The picture copied whole to (kLeft, kTop) of a black canvas, as raw pixels.
    std::vector<DWORD> OpaqueReference(CMyBitmap256& bitmap) {
        Canvas reference(kCanvasWidth, kCanvasHeight);
        EXPECT_TRUE(bitmap.BltImage(&reference.DC(), kLeft, kTop, kWidth, kHeight, 0, 0, SRCCOPY));
        return reference.Pixels();
    }

    bool Opaque(int x, int y) const { return m_picture.Index(x, y) != 255; }

    // Picture coordinates of canvas pixel (x, y) in a draw of the rectangle
    // (left, top, width, height) from source (xSrc, ySrc); false outside it.
    static bool SourceOf(int x, int y, const RECT& rc, POINT ptSrc, POINT* pPicture) {
        if (x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom)
            return false;
        pPicture->x = x - rc.left + ptSrc.x;
        pPicture->y = y - rc.top + ptSrc.y;
        return true;
    }

    dib::DibBuilder m_picture;
};

std::string Where(int x, int y) {
    std::ostringstream out;
    out << "canvas pixel (" << x << ", " << y << ")";
    return out.str();
}

// What one canvas pixel should hold, and what that is.
struct Expected {
    DWORD value;
    const char* what;
};

// Compares every canvas pixel with expected(x, y, i), i its index in the pixels;
// reports the first few differences and returns how many there were.
template <class ExpectedAt>
int CountWrongPixels(const std::vector<DWORD>& drawn, ExpectedAt expected) {
    int nWrong = 0;
    for (int y = 0; y < kCanvasHeight; ++y) {
        for (int x = 0; x < kCanvasWidth; ++x) {
            size_t i = static_cast<size_t>(y * kCanvasWidth + x);
            Expected want = expected(x, y, i);
            if (drawn[i] != want.value && ++nWrong <= 5)
                ADD_FAILURE() << Where(x, y) << ": 0x" << std::hex << drawn[i] << ", want 0x"
                              << want.value << " (" << want.what << ")";
        }
    }
    return nWrong;
}

// On a palette screen each pixel must show what the palette's entry of its index
// gives (entries are realised to the nearest colour the display has); on a
// true-colour screen exactly the colour-table entry.
TEST_P(MyBitmap256Draw, OpaqueCopyShowsThePicturesColours) {
    CMyBitmap256 bitmap;
    Load(bitmap, TRUE);
    std::vector<DWORD> drawn = OpaqueReference(bitmap);
    std::vector<RGBQUAD> colours;
    std::vector<BYTE> indices;
    for (int i = 0; i < 256; ++i)
        colours.push_back(m_picture.Colour(i));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            indices.push_back(m_picture.Index(x, y));
    std::vector<DWORD> want = ExpectedPixels(bitmap, reinterpret_cast<const BYTE*>(colours.data()),
                                             indices, kWidth, RECT{0, 0, kWidth, kHeight});
    int nWrong = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            size_t i = static_cast<size_t>((kTop + y) * kCanvasWidth + kLeft + x);
            size_t k = static_cast<size_t>(y * kWidth + x);
            if (drawn[i] != want[k] && ++nWrong <= 5)
                ADD_FAILURE() << "picture (" << x << ", " << y << ") index "
                              << int(m_picture.Index(x, y)) << ": 0x" << std::hex << drawn[i]
                              << ", want 0x" << want[k];
        }
    }
    EXPECT_EQ(nWrong, 0);
}

TEST_P(MyBitmap256Draw, TransparentDrawKeepsThePatternExactlyUnderIndex255) {
    CMyBitmap256 bitmap;
    Load(bitmap, TRUE);
    std::vector<DWORD> picture = OpaqueReference(bitmap);
    Canvas canvas(kCanvasWidth, kCanvasHeight);
    FillPattern(canvas);
    std::vector<DWORD> pattern = canvas.Pixels();
    EXPECT_TRUE(bitmap.DrawBitmap(&canvas.DC(), kLeft, kTop, kWidth, kHeight, 0, 0, FALSE));
    std::vector<DWORD> drawn = canvas.Pixels();

    RECT rc = {kLeft, kTop, kLeft + kWidth, kTop + kHeight};
    EXPECT_EQ(CountWrongPixels(drawn,
                               [&](int x, int y, size_t i) {
                                   POINT pt;
                                   if (SourceOf(x, y, rc, {0, 0}, &pt) && Opaque(pt.x, pt.y))
                                       return Expected{picture[i], "picture"};
                                   return Expected{pattern[i], "pattern"};
                               }),
              0);
}

TEST_P(MyBitmap256Draw, SilhouettePaintsBlackExactlyWhereThePictureIsOpaque) {
    CMyBitmap256 bitmap;
    Load(bitmap, TRUE);
    Canvas black(1, 1);
    DWORD nBlack = black.Pixels()[0];
    Canvas canvas(kCanvasWidth, kCanvasHeight);
    FillPattern(canvas);
    std::vector<DWORD> pattern = canvas.Pixels();
    EXPECT_TRUE(bitmap.DrawBitmap(&canvas.DC(), kLeft, kTop, kWidth, kHeight, 0, 0, TRUE));
    std::vector<DWORD> drawn = canvas.Pixels();

    RECT rc = {kLeft, kTop, kLeft + kWidth, kTop + kHeight};
    EXPECT_EQ(CountWrongPixels(drawn,
                               [&](int x, int y, size_t i) {
                                   POINT pt;
                                   if (SourceOf(x, y, rc, {0, 0}, &pt) && Opaque(pt.x, pt.y))
                                       return Expected{nBlack, "black"};
                                   return Expected{pattern[i], "pattern"};
                               }),
              0);
}

TEST_P(MyBitmap256Draw, PartOfThePictureLandsAtTheDestinationRectangle) {
    CMyBitmap256 bitmap;
    Load(bitmap, TRUE);
    std::vector<DWORD> picture = OpaqueReference(bitmap);
    Canvas canvas(kCanvasWidth, kCanvasHeight);
    FillPattern(canvas);
    std::vector<DWORD> pattern = canvas.Pixels();
    // A 10 x 6 cell from (8, 4) of the picture drawn at (3, 2).
    RECT rc = {3, 2, 13, 8};
    POINT ptSrc = {8, 4};
    EXPECT_TRUE(bitmap.DrawBitmap(&canvas.DC(), 3, 2, 10, 6, 8, 4, FALSE));
    std::vector<DWORD> drawn = canvas.Pixels();

    EXPECT_EQ(CountWrongPixels(drawn,
                               [&](int x, int y, size_t i) {
                                   POINT pt;
                                   if (!SourceOf(x, y, rc, ptSrc, &pt) || !Opaque(pt.x, pt.y))
                                       return Expected{pattern[i], "pattern"};
                                   size_t nAt = static_cast<size_t>((kTop + pt.y) * kCanvasWidth +
                                                                    kLeft + pt.x);
                                   return Expected{picture[nAt], "picture"};
                               }),
              0);
}

TEST_P(MyBitmap256Draw, WithoutMaskEveryDrawCopiesTheRectangle) {
    CMyBitmap256 bitmap;
    Load(bitmap, FALSE);
    std::vector<DWORD> picture = OpaqueReference(bitmap);
    for (BOOL bSilhouette : {FALSE, TRUE}) {
        SCOPED_TRACE(bSilhouette ? "silhouette" : "no silhouette");
        Canvas canvas(kCanvasWidth, kCanvasHeight);
        FillPattern(canvas);
        std::vector<DWORD> pattern = canvas.Pixels();
        EXPECT_TRUE(
            bitmap.DrawBitmap(&canvas.DC(), kLeft, kTop, kWidth, kHeight, 0, 0, bSilhouette));
        std::vector<DWORD> drawn = canvas.Pixels();
        RECT rc = {kLeft, kTop, kLeft + kWidth, kTop + kHeight};
        EXPECT_EQ(CountWrongPixels(drawn,
                                   [&](int x, int y, size_t i) {
                                       POINT pt;
                                       if (SourceOf(x, y, rc, {0, 0}, &pt))
                                           return Expected{picture[i], "picture"};
                                       return Expected{pattern[i], "pattern"};
                                   }),
                  0);
    }
}

TEST_P(MyBitmap256Draw, TransfersSelectThePreviousPaletteBack) {
    CMyBitmap256 bitmap;
    Load(bitmap, TRUE);
    Canvas canvas(kCanvasWidth, kCanvasHeight);
    HDC hDC = canvas.Hdc();
    HGDIOBJ hBefore = GetCurrentObject(hDC, OBJ_PAL);
    bitmap.DrawBitmap(&canvas.DC(), 0, 0, kWidth, kHeight, 0, 0, FALSE);
    EXPECT_EQ(GetCurrentObject(hDC, OBJ_PAL), hBefore);
    bitmap.BltMask(&canvas.DC(), 0, 0, kWidth, kHeight, 0, 0, SRCAND);
    EXPECT_EQ(GetCurrentObject(hDC, OBJ_PAL), hBefore);
}

TEST_P(MyBitmap256Draw, IsOpaquePixelFollowsIndex255) {
    CMyBitmap256 bitmap;
    Load(bitmap, TRUE);
    int nWrong = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            BOOL bOpaque = bitmap.IsOpaquePixel(x, y);
            if ((bOpaque != FALSE) != Opaque(x, y) && ++nWrong <= 5)
                ADD_FAILURE() << "picture (" << x << ", " << y << ") index "
                              << int(m_picture.Index(x, y)) << ": IsOpaquePixel " << bOpaque;
        }
    }
    EXPECT_EQ(nWrong, 0);
}

TEST_P(MyBitmap256Draw, IsOpaquePixelIsFalseOutsideThePicture) {
    CMyBitmap256 bitmap;
    // An opaque picture, so that only the point's place can make the answer FALSE.
    m_picture.FillIndices(12);
    Load(bitmap, TRUE);
    ASSERT_TRUE(bitmap.IsOpaquePixel(0, 0));
    ASSERT_TRUE(bitmap.IsOpaquePixel(kWidth - 1, kHeight - 1));
    const POINT outside[] = {{-1, 0},
                             {0, -1},
                             {-1, -1},
                             {kWidth, 0},
                             {0, kHeight},
                             {kWidth, kHeight},
                             {kWidth - 1, kHeight},
                             {kWidth, kHeight - 1},
                             {-100000, 5},
                             {5, 100000}};
    for (POINT pt : outside)
        EXPECT_FALSE(bitmap.IsOpaquePixel(pt.x, pt.y)) << pt;
}

TEST_P(MyBitmap256Draw, WithoutMaskIsOpaquePixelIsFalseEverywhere) {
    CMyBitmap256 bitmap;
    Load(bitmap, FALSE);
    for (int y = -1; y <= kHeight; ++y)
        for (int x = -1; x <= kWidth; ++x)
            ASSERT_FALSE(bitmap.IsOpaquePixel(x, y)) << "(" << x << ", " << y << ")";
}

TEST_P(MyBitmap256Draw, EmptyObjectDrawsNothing) {
    CMyBitmap256 bitmap;
    Load(bitmap, TRUE);
    ASSERT_TRUE(bitmap.Unload());
    Canvas canvas(kCanvasWidth, kCanvasHeight);
    FillPattern(canvas);
    std::vector<DWORD> pattern = canvas.Pixels();
    EXPECT_TRUE(bitmap.DrawBitmap(&canvas.DC(), 0, 0, kWidth, kHeight, 0, 0, FALSE));
    EXPECT_TRUE(bitmap.DrawBitmap(&canvas.DC(), 0, 0, kWidth, kHeight, 0, 0, TRUE));
    EXPECT_FALSE(bitmap.BltImage(&canvas.DC(), 0, 0, kWidth, kHeight, 0, 0, SRCCOPY));
    EXPECT_FALSE(bitmap.BltMask(&canvas.DC(), 0, 0, kWidth, kHeight, 0, 0, SRCCOPY));
    EXPECT_FALSE(bitmap.IsOpaquePixel(1, 2));
    EXPECT_TRUE(canvas.Pixels() == pattern) << "an empty object drew";

    CMyBitmap256 never;
    EXPECT_TRUE(never.DrawBitmap(&canvas.DC(), 0, 0, kWidth, kHeight, 0, 0, FALSE));
    EXPECT_FALSE(never.BltImage(&canvas.DC(), 0, 0, kWidth, kHeight, 0, 0, SRCCOPY));
    EXPECT_TRUE(canvas.Pixels() == pattern) << "a new object drew";
}

TEST_P(MyBitmap256Draw, BltMaskWithoutMaskDrawsNothing) {
    CMyBitmap256 bitmap;
    Load(bitmap, FALSE);
    Canvas canvas(kCanvasWidth, kCanvasHeight);
    FillPattern(canvas);
    std::vector<DWORD> pattern = canvas.Pixels();
    EXPECT_FALSE(bitmap.BltMask(&canvas.DC(), 0, 0, kWidth, kHeight, 0, 0, SRCCOPY));
    EXPECT_TRUE(canvas.Pixels() == pattern);
}

INSTANTIATE_TEST_SUITE_P(Codings, MyBitmap256Draw, testing::Values(Coding::Rgb, Coding::Rle8),
                         CodingName);

} // namespace
