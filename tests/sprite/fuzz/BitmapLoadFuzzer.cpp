// libFuzzer target: every input is the bytes of a packed DIB given to
// CMyBitmap256::LoadFromMemory with a mask. A refused input leaves an empty object; a
// loaded one has the header's size, a palette of the colour table, and draws opaque,
// transparent and as a silhouette, from its origin and from past its corner. The
// message box shows exactly when a whole header is not of 8 bits. A broken rule
// aborts with its text: like a crash or a sanitizer's report, a finding.
#include "FuzzRules.h"
#include "Canvas.h"
#include "Display.h"
#include "MessageCatcher.h"
#include "MyBitmap256.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char kFuzzerName[] = "bitmap load fuzzer";

namespace {

const DWORD kColourCount = 256;
const UINT kStaticColours = 10;
const UINT kUpperStaticStart = 246;
const int kCanvasSide = 96;
const char kNot256[] = "Not a 256 colour bitmap";

// The header when the input holds a whole one of biSize (at least 40) bytes.
bool WholeHeader(const uint8_t* pData, size_t nSize, BITMAPINFOHEADER* pHeader) {
    if (nSize < sizeof *pHeader)
        return false;
    std::memcpy(pHeader, pData, sizeof *pHeader);
    return pHeader->biSize >= sizeof *pHeader && pHeader->biSize <= nSize;
}

// An 8-bit picture of sides the loader takes (1 to 65535) but of more than 4 million
// pixels: the graphics layer clears up to 2 GB for it, a second or more a run, and the
// fuzzer would spend its time there. The mutation tests load the largest, 65535 x 65535;
// the fuzzer leaves such inputs out (-1: not kept in the corpus).
bool MakesHugeBitmaps(const BITMAPINFOHEADER& header) {
    const LONG kLargestSide = 65535;
    const long long kMostPixels = 1LL << 22;
    return header.biBitCount == 8 && header.biWidth >= 1 && header.biWidth <= kLargestSide &&
           header.biHeight >= 1 && header.biHeight <= kLargestSide &&
           static_cast<long long>(header.biWidth) * header.biHeight > kMostPixels;
}

void CheckRefused(const CMyBitmap256& bitmap) {
    Require(!bitmap.m_bLoaded && bitmap.m_pPalette == nullptr && bitmap.m_pBitmap == nullptr &&
                bitmap.m_pMask == nullptr,
            "a refused picture left the object not empty");
}

// The graphics layer may fail to make a very large bitmap: the load does not see that
// (the mutation tests note it), so a bitmap without a handle passes.
void CheckBitmapSize(const CBitmap* pBitmap, const SIZE& size, int nBitsPixel,
                     const char* pszRule) {
    if (pBitmap->m_hObject == nullptr)
        return;
    BITMAP info = {};
    Require(GetObjectA(pBitmap->m_hObject, sizeof info, &info) == static_cast<int>(sizeof info) &&
                info.bmWidth == size.cx && info.bmHeight == size.cy &&
                info.bmBitsPixel == nBitsPixel,
            pszRule);
}

// Entries 0-9 and 246-255 are the system's on a palette screen; all others are the
// colour table's, with PC_NOCOLLAPSE on a palette screen only.
void CheckPalette(const CPalette& palette, const uint8_t* pTable) {
    PALETTEENTRY entries[kColourCount];
    Require(palette.GetPaletteEntries(0, kColourCount, entries) == kColourCount,
            "the palette has not 256 entries");
    bool bPaletteScreen = testsupport::IsPaletteDisplay();
    BYTE nFlags = bPaletteScreen ? PC_NOCOLLAPSE : 0;
    for (UINT i = 0; i < kColourCount; ++i) {
        if (bPaletteScreen && (i < kStaticColours || i >= kUpperStaticStart))
            continue;
        const uint8_t* pQuad = pTable + i * sizeof(RGBQUAD);
        Require(entries[i].peRed == pQuad[2] && entries[i].peGreen == pQuad[1] &&
                    entries[i].peBlue == pQuad[0] && entries[i].peFlags == nFlags,
                "a palette entry is not the colour table's");
    }
}

void Draw(CMyBitmap256& bitmap) {
    static testsupport::Canvas canvas(kCanvasSide, kCanvasSide);
    Require(canvas.IsValid(), "the fuzzer could not make its canvas");
    LONG cx = bitmap.m_sizeBitmap.cx;
    LONG cy = bitmap.m_sizeBitmap.cy;
    CDC& dc = canvas.DC();
    Require(bitmap.DrawBitmap(&dc, 0, 0, cx, cy, 0, 0, FALSE) &&
                bitmap.DrawBitmap(&dc, 0, 0, cx, cy, 0, 0, TRUE) &&
                bitmap.DrawBitmap(&dc, 3, 5, kCanvasSide, kCanvasSide, cx - 7, cy - 2, FALSE),
            "DrawBitmap gave FALSE");
    Require(!bitmap.IsOpaquePixel(-1, -1) && !bitmap.IsOpaquePixel(cx, cy),
            "a pixel outside the picture is opaque");
    bitmap.IsOpaquePixel(0, 0);
    bitmap.IsOpaquePixel(cx - 1, cy - 1);
}

void CheckLoaded(CMyBitmap256& bitmap, const BITMAPINFOHEADER& header, const uint8_t* pData,
                 size_t nSize) {
    Require(bitmap.m_bLoaded && bitmap.m_bMask && bitmap.m_pPalette != nullptr &&
                bitmap.m_pBitmap != nullptr && bitmap.m_pMask != nullptr,
            "TRUE, but the object lacks its palette, bitmap or mask");
    Require(header.biBitCount == 8, "a picture not of 8 bits loaded");
    Require(bitmap.m_sizeBitmap.cx == header.biWidth && bitmap.m_sizeBitmap.cy == header.biHeight,
            "the size is not the header's");
    CheckBitmapSize(bitmap.m_pBitmap, bitmap.m_sizeBitmap, testsupport::ScreenBitsPerPixel(),
                    "the bitmap has not the picture's size and the screen's format");
    CheckBitmapSize(bitmap.m_pMask, bitmap.m_sizeBitmap, 1,
                    "the mask has not the picture's size and one bit per pixel");
    Require(std::uint64_t(header.biSize) + kColourCount * sizeof(RGBQUAD) <= nSize,
            "a picture without its whole colour table loaded");
    CheckPalette(*bitmap.m_pPalette, pData + header.biSize);
    Draw(bitmap);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    if (nSize > 0xFFFFFFFFu)
        return 0;
    BITMAPINFOHEADER header = {};
    bool bWhole = WholeHeader(pData, nSize, &header);
    if (bWhole && MakesHugeBitmaps(header))
        return -1;
    testsupport::MessageCatcher messages;
    CMyBitmap256 bitmap;
    BOOL bLoaded = bitmap.LoadFromMemory(pData, static_cast<DWORD>(nSize), TRUE);

    bool bWantMessage = bWhole && header.biBitCount != 8;
    Require(messages.Messages().size() == (bWantMessage ? 1u : 0u),
            bWantMessage ? "no message for a picture not of 8 bits" : "a message was shown");
    Require(!bWantMessage || messages.Messages()[0].text == kNot256,
            "the message is not the one for a picture not of 8 bits");
    if (!bLoaded) {
        CheckRefused(bitmap);
        return 0;
    }
    Require(bWhole, "a picture without a whole header loaded");
    CheckLoaded(bitmap, header, pData, nSize);
    return 0;
}
