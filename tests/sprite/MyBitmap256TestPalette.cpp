// The logical palette made from a picture's colour table: on an 8-bit screen the
// 20 static entries come from the system palette, elsewhere all from the table.
#include "MyBitmap256TestSupport.h"
#include "PaletteEntries.h"
#include "StaticColours.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace bmp256test;
using testsupport::Describe;
using testsupport::EntriesOf;
using testsupport::SameEntry;

namespace {

// A picture whose colour table holds junk where the static colours belong and
// distinct colours in 10-245.
dib::DibBuilder JunkStaticsPicture() {
    dib::DibBuilder picture(6, 4);
    for (int i = 0; i < 256; ++i)
        picture.SetColour(i, static_cast<BYTE>(i), static_cast<BYTE>(255 - i),
                          static_cast<BYTE>((i * 7) & 255));
    for (int i = 0; i < 10; ++i) {
        picture.SetColour(i, 3, static_cast<BYTE>(100 + i), 250);
        picture.SetColour(246 + i, 251, static_cast<BYTE>(17 + i), 5);
    }
    for (int x = 0; x < 6; ++x)
        picture.SetIndex(x, 1, static_cast<BYTE>(x)).SetIndex(x, 2, static_cast<BYTE>(250 + x));
    return picture;
}

std::vector<PALETTEENTRY> SystemEntries() {
    UINT nCount = 0;
    std::vector<PALETTEENTRY> entries = testsupport::SystemPaletteEntries(&nCount);
    EXPECT_EQ(nCount, 256u) << "the palette screen gives its system palette";
    return entries;
}

// Compares the palette with the rules for the screen it was made on.
void ExpectPaletteRules(HPALETTE hPalette, const dib::DibBuilder& picture) {
    WORD nEntries = 0;
    ASSERT_EQ(GetObjectA(hPalette, sizeof nEntries, &nEntries), (int)sizeof nEntries);
    EXPECT_EQ(nEntries, 256);
    std::vector<PALETTEENTRY> entries = EntriesOf(hPalette);
    bool bPaletteScreen = IsPaletteDisplay();
    std::vector<PALETTEENTRY> system;
    if (bPaletteScreen)
        system = SystemEntries();
    for (int i = 0; i < 256; ++i) {
        const PALETTEENTRY& entry = entries[static_cast<size_t>(i)];
        bool bStatic = testsupport::IsStaticPaletteIndex(i);
        PALETTEENTRY want;
        if (bPaletteScreen && bStatic) {
            want = system[static_cast<size_t>(i)];
        } else {
            RGBQUAD quad = picture.Colour(i);
            want = {quad.rgbRed, quad.rgbGreen, quad.rgbBlue,
                    static_cast<BYTE>(bPaletteScreen ? PC_NOCOLLAPSE : 0)};
        }
        EXPECT_TRUE(SameEntry(entry, want)) << "entry " << i << ": " << Describe(entry) << ", want "
                                            << Describe(want) << (bStatic ? " (static)" : "");
    }
}

TEST(MyBitmap256Palette, LoadedPaletteFollowsTheRulesOfTheScreen) {
    dib::DibBuilder picture = JunkStaticsPicture();
    std::vector<BYTE> dib = picture.Packed();
    CMyBitmap256 bitmap;
    ASSERT_TRUE(bitmap.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), TRUE));
    ASSERT_NE(bitmap.m_pPalette, nullptr);
    ExpectPaletteRules(bitmap.m_pPalette->GetSafeHandle(), picture);
}

TEST(MyBitmap256Palette, PaletteOfAFileLoadFollowsTheRules) {
    dib::DibBuilder picture = JunkStaticsPicture().UseRle8();
    TempFile file(picture.File());
    CMyBitmap256 bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(file.Path(), FALSE));
    ASSERT_NE(bitmap.m_pPalette, nullptr);
    ExpectPaletteRules(bitmap.m_pPalette->GetSafeHandle(), picture);
}

TEST(MyBitmap256Palette, CreateDIBPaletteReadsTheDepthOfTheContextGiven) {
    dib::DibBuilder picture = JunkStaticsPicture();
    std::vector<BYTE> dib = picture.Packed();
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CMyBitmap256 bitmap;
    CPalette* pPalette = bitmap.CreateDIBPalette(dib.data(), &dc);
    ASSERT_NE(pPalette, nullptr);
    ExpectPaletteRules(pPalette->GetSafeHandle(), picture);
    delete pPalette;
    EXPECT_EQ(bitmap.m_pPalette, nullptr) << "CreateDIBPalette only makes the palette";
}

TEST(MyBitmap256Palette, PaletteAfterALargerHeaderComesFromTheTableAfterIt) {
    dib::DibBuilder picture = JunkStaticsPicture().SetHeaderSize(124);
    std::vector<BYTE> dib = picture.Packed();
    CMyBitmap256 bitmap;
    ASSERT_TRUE(bitmap.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), FALSE));
    ExpectPaletteRules(bitmap.m_pPalette->GetSafeHandle(), picture);
}

TEST(MyBitmap256Palette, MaskLeavesThePaletteAsTheTableGaveIt) {
    // The mask is made after the palette, from the copy whose table it overwrites.
    dib::DibBuilder picture = JunkStaticsPicture();
    std::vector<BYTE> dib = picture.Packed();
    CMyBitmap256 withMask;
    CMyBitmap256 withoutMask;
    ASSERT_TRUE(withMask.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), TRUE));
    ASSERT_TRUE(withoutMask.LoadFromMemory(dib.data(), static_cast<DWORD>(dib.size()), FALSE));
    std::vector<PALETTEENTRY> a = EntriesOf(withMask.m_pPalette->GetSafeHandle());
    std::vector<PALETTEENTRY> b = EntriesOf(withoutMask.m_pPalette->GetSafeHandle());
    for (size_t i = 0; i < 256; ++i)
        EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof a[i]), 0) << "entry " << i;
    EXPECT_TRUE(dib == picture.Packed()) << "the caller's bytes were changed";
}

} // namespace
