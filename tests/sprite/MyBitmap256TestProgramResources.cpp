// Loads of the program's own bitmaps: the two frame sheets with masks and the logo
// without. What the object draws is compared with the resource's indices, decoded
// here from the resource's bytes.
#include "MyBitmap256TestSupport.h"
#include "ResourceBytes.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace bmp256test;

namespace {

struct ProgramBitmap {
    UINT nId;
    const char* name;
    LONG cx;
    LONG cy;
};

void PrintTo(const ProgramBitmap& bitmap, std::ostream* os) {
    *os << bitmap.name << " (" << bitmap.nId << ")";
}

class MyBitmap256ProgramBitmap : public testing::TestWithParam<ProgramBitmap> {
protected:
    void SetUp() override {
        m_bytes = testsupport::ResourceBytes(GetParam().nId);
        ASSERT_FALSE(m_bytes.empty()) << "the program has no bitmap " << GetParam().nId;
        m_pData = m_bytes.data();
        m_nSize = static_cast<DWORD>(m_bytes.size());
        ASSERT_GE(m_nSize, sizeof(BITMAPINFOHEADER) + 1024);
        std::memcpy(&m_header, m_pData, sizeof m_header);
        m_indices = DecodeIndices(m_pData, m_nSize);
        ASSERT_FALSE(m_indices.empty()) << "the test cannot decode the resource";
    }

    bool Opaque(int x, int y) const {
        return m_indices[static_cast<size_t>(y) * GetParam().cx + x] != 255;
    }
    const BYTE* ColourTable() const { return m_pData + m_header.biSize; }

    // The rectangle of frame f of a 9 x 4 sheet.
    RECT Cell(int f) const {
        LONG cx = GetParam().cx / 9;
        LONG cy = GetParam().cy / 4;
        LONG left = (f % 9) * cx;
        LONG top = (f / 9) * cy;
        return {left, top, left + cx, top + cy};
    }

    void ExpectOpaqueCopy(CMyBitmap256& bitmap, RECT rc) {
        int nWidth = rc.right - rc.left;
        int nHeight = rc.bottom - rc.top;
        Canvas canvas(nWidth, nHeight);
        ASSERT_TRUE(bitmap.BltImage(&canvas.DC(), 0, 0, nWidth, nHeight, rc.left, rc.top, SRCCOPY));
        std::vector<DWORD> drawn = canvas.Pixels();
        std::vector<DWORD> want =
            ExpectedPixels(bitmap, ColourTable(), m_indices, GetParam().cx, rc);
        int nWrong = 0;
        for (size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i] != want[i] && ++nWrong <= 5)
                ADD_FAILURE() << "picture (" << rc.left + LONG(i % nWidth) << ", "
                              << rc.top + LONG(i / nWidth) << "): 0x" << std::hex << drawn[i]
                              << ", want 0x" << want[i];
        EXPECT_EQ(nWrong, 0);
    }

    MessageCatcher m_messages;
    std::vector<BYTE> m_bytes;
    const BYTE* m_pData = nullptr;
    DWORD m_nSize = 0;
    BITMAPINFOHEADER m_header = {};
    std::vector<BYTE> m_indices;
};

TEST_P(MyBitmap256ProgramBitmap, ResourceHoldsHeaderColoursAndPixelDataOnly) {
    EXPECT_EQ(m_header.biSize, 40u);
    EXPECT_EQ(m_header.biWidth, GetParam().cx);
    EXPECT_EQ(m_header.biHeight, GetParam().cy);
    EXPECT_EQ(m_header.biBitCount, 8);
    EXPECT_EQ(m_header.biCompression, static_cast<DWORD>(BI_RLE8));
    EXPECT_EQ(m_header.biSizeImage + 40 + 1024, m_nSize);
}

TEST_P(MyBitmap256ProgramBitmap, LoadsWithAndWithoutMask) {
    for (BOOL bMask : {TRUE, FALSE}) {
        CMyBitmap256 bitmap;
        ASSERT_TRUE(bitmap.LoadFromResource(MAKEINTRESOURCEA(GetParam().nId), bMask));
        EXPECT_EQ(bitmap.m_sizeBitmap.cx, GetParam().cx);
        EXPECT_EQ(bitmap.m_sizeBitmap.cy, GetParam().cy);
        EXPECT_EQ(bitmap.m_bMask, bMask);
        EXPECT_EQ(bitmap.m_pMask != nullptr, bMask != FALSE);
    }
    EXPECT_TRUE(m_messages.Messages().empty()) << m_messages.Texts();
}

INSTANTIATE_TEST_SUITE_P(Program, MyBitmap256ProgramBitmap,
                         testing::Values(ProgramBitmap{IDB_FRAMES_FULL, "FramesFull", 1440, 640},
                                         ProgramBitmap{IDB_FRAMES_PREVIEW, "FramesPreview", 360,
                                                       160},
                                         ProgramBitmap{IDB_LOGO, "Logo", 110, 120}),
                         [](const testing::TestParamInfo<ProgramBitmap>& bitmap) {
                             return std::string(bitmap.param.name);
                         });

class MyBitmap256FrameSheet : public MyBitmap256ProgramBitmap {};

TEST_P(MyBitmap256FrameSheet, FirstAndLastFramesCopyWithTheirColours) {
    CMyBitmap256 bitmap;
    ASSERT_TRUE(bitmap.LoadFromResource(MAKEINTRESOURCEA(GetParam().nId), TRUE));
    ExpectOpaqueCopy(bitmap, Cell(0));
    ExpectOpaqueCopy(bitmap, Cell(35));
}

TEST_P(MyBitmap256FrameSheet, IsOpaquePixelFollowsIndex255) {
    CMyBitmap256 bitmap;
    ASSERT_TRUE(bitmap.LoadFromResource(MAKEINTRESOURCEA(GetParam().nId), TRUE));
    RECT rc = Cell(0);
    int nOpaque = 0;
    int nWrong = 0;
    auto check = [&](int x, int y) {
        bool bOpaque = bitmap.IsOpaquePixel(x, y) != FALSE;
        nOpaque += bOpaque ? 1 : 0;
        if (bOpaque != Opaque(x, y) && ++nWrong <= 5)
            ADD_FAILURE() << "(" << x << ", " << y << "): IsOpaquePixel " << bOpaque;
    };
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            check(x, y);
    EXPECT_GT(nOpaque, 0) << "frame 0 shows nothing";
    EXPECT_LT(nOpaque, (rc.right - rc.left) * (rc.bottom - rc.top)) << "frame 0 has no background";
    // The rest of the sheet, on a grid of sample points.
    for (int y = 3; y < GetParam().cy; y += 11)
        for (int x = 5; x < GetParam().cx; x += 13)
            check(x, y);
    EXPECT_EQ(nWrong, 0);
    EXPECT_FALSE(bitmap.IsOpaquePixel(GetParam().cx, 0));
    EXPECT_FALSE(bitmap.IsOpaquePixel(0, GetParam().cy));
}

TEST_P(MyBitmap256FrameSheet, TransparentAndSilhouetteDrawsOfAFrame) {
    CMyBitmap256 bitmap;
    ASSERT_TRUE(bitmap.LoadFromResource(MAKEINTRESOURCEA(GetParam().nId), TRUE));
    RECT rc = Cell(13);
    int nWidth = rc.right - rc.left;
    int nHeight = rc.bottom - rc.top;
    std::vector<DWORD> picture =
        ExpectedPixels(bitmap, ColourTable(), m_indices, GetParam().cx, rc);
    Canvas black(1, 1);
    DWORD nBlack = black.Pixels()[0];
    for (BOOL bSilhouette : {FALSE, TRUE}) {
        SCOPED_TRACE(bSilhouette ? "silhouette" : "transparent");
        Canvas canvas(nWidth, nHeight);
        FillPattern(canvas);
        std::vector<DWORD> pattern = canvas.Pixels();
        bitmap.DrawBitmap(&canvas.DC(), 0, 0, nWidth, nHeight, rc.left, rc.top, bSilhouette);
        std::vector<DWORD> drawn = canvas.Pixels();
        int nWrong = 0;
        for (int y = 0; y < nHeight; ++y) {
            for (int x = 0; x < nWidth; ++x) {
                size_t i = static_cast<size_t>(y * nWidth + x);
                DWORD want = pattern[i];
                if (Opaque(rc.left + x, rc.top + y))
                    want = bSilhouette ? nBlack : picture[i];
                if (drawn[i] != want && ++nWrong <= 5)
                    ADD_FAILURE() << "cell pixel (" << x << ", " << y << "): 0x" << std::hex
                                  << drawn[i] << ", want 0x" << want;
            }
        }
        EXPECT_EQ(nWrong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Program, MyBitmap256FrameSheet,
                         testing::Values(ProgramBitmap{IDB_FRAMES_FULL, "FramesFull", 1440, 640},
                                         ProgramBitmap{IDB_FRAMES_PREVIEW, "FramesPreview", 360,
                                                       160}),
                         [](const testing::TestParamInfo<ProgramBitmap>& bitmap) {
                             return std::string(bitmap.param.name);
                         });

class MyBitmap256Logo : public MyBitmap256ProgramBitmap {};

TEST_P(MyBitmap256Logo, CopiesWholeWithItsColoursAndGreyBackground) {
    CMyBitmap256 bitmap;
    ASSERT_TRUE(bitmap.LoadFromResource(MAKEINTRESOURCEA(IDB_LOGO), FALSE));
    EXPECT_EQ(m_indices[0], 7) << "the logo's corner is its background";
    ExpectOpaqueCopy(bitmap, {0, 0, 110, 120});
    if (!IsPaletteDisplay()) {
        Canvas canvas(110, 120);
        bitmap.DrawBitmap(&canvas.DC(), 0, 0, 110, 120, 0, 0, TRUE);
        EXPECT_EQ(GetPixel(canvas.Hdc(), 0, 0), RGB(192, 192, 192));
    }
}

INSTANTIATE_TEST_SUITE_P(Program, MyBitmap256Logo,
                         testing::Values(ProgramBitmap{IDB_LOGO, "Logo", 110, 120}),
                         [](const testing::TestParamInfo<ProgramBitmap>& bitmap) {
                             return std::string(bitmap.param.name);
                         });

} // namespace
