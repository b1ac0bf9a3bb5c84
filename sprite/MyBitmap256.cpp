#include "MyBitmap256.h"
#include "SelectedObject.h"
#include "WindowDC.h"
#include "WinApp.h"
#include "System.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

const long kFileHeaderSize = 14;
const DWORD kColourCount = 256;
const DWORD kColourTableSize = kColourCount * sizeof(RGBQUAD);
const LONG kMaxSide = 65535;
const BYTE kTransparentIndex = 255;
const UINT kStaticColours = 10;
const UINT kUpperStaticStart = 246;

BITMAPINFOHEADER ReadHeader(const BYTE* pDIB) {
    BITMAPINFOHEADER header;
    std::memcpy(&header, pDIB, sizeof header);
    return header;
}

// The bytes of one uncompressed 8-bit row: the width padded to whole 32-bit words.
std::uint64_t RowBytes(LONG nWidth) {
    return (static_cast<std::uint64_t>(nWidth) + 3) / 4 * 4;
}

// The pixel data a resource is taken to hold: biSizeImage, else every row counted
// as the width rounded up to a multiple of 8 bytes.
std::uint64_t ResourcePixelBytes(const BITMAPINFOHEADER& header) {
    if (header.biSizeImage != 0)
        return header.biSizeImage;
    std::int64_t estimate = (static_cast<std::int64_t>(header.biWidth) + 7) / 8 *
                            static_cast<std::int64_t>(header.biHeight) * 8;
    return estimate > 0 ? static_cast<std::uint64_t>(estimate) : 0;
}

struct FileCloser {
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};
typedef std::unique_ptr<std::FILE, FileCloser> FilePtr;

long FileLength(std::FILE* pFile) {
    if (std::fseek(pFile, 0, SEEK_END) != 0)
        return -1;
    return std::ftell(pFile);
}

template <class TObject> void DeleteGdiObject(TObject*& pObject) {
    if (pObject == nullptr)
        return;
    pObject->DeleteObject();
    delete pObject;
    pObject = nullptr;
}

} // namespace

CMyBitmap256::~CMyBitmap256() {
    DeleteObjects();
}

void CMyBitmap256::BeginLoad(BOOL bMask) {
    m_bMask = bMask;
    if (m_bLoaded)
        Unload();
    // What a load cut short by an exception made.
    DeleteObjects();
}

BOOL CMyBitmap256::LoadFromResource(LPCSTR lpszResourceName, BOOL bMask) {
    BeginLoad(bMask);
    DWORD nSize = 0;
    const BYTE* pData = sys::FindResourceBytes(lpszResourceName, RT_BITMAP, &nSize);
    if (pData == nullptr)
        return FALSE;
    return CreateFromCopy(pData, nSize);
}

BOOL CMyBitmap256::LoadFromMemory(const BYTE* pData, DWORD nSize, BOOL bMask) {
    BeginLoad(bMask);
    return CreateFromCopy(pData, nSize);
}

BOOL CMyBitmap256::LoadBitmap(std::string strFileName, BOOL bMask) {
    BeginLoad(bMask);
    FilePtr pFile(sys::OpenFileForReading(strFileName.c_str()));
    if (pFile == nullptr) {
        // No space before the name, and the name exactly as given: callers rely on
        // the text as it is.
        AppMessageBox(("Cannot open Bitmap -" + strFileName).c_str());
        return FALSE;
    }
    long nLength = FileLength(pFile.get());
    if (nLength < kFileHeaderSize)
        return FALSE;
    DWORD nSize = static_cast<DWORD>(nLength - kFileHeaderSize);
    std::unique_ptr<BYTE[]> pDIB(new (std::nothrow) BYTE[nSize]);
    if (pDIB == nullptr) {
        // The text names the class on purpose; callers rely on it word for word.
        AppMessageBox("CMyBitmap256::LoadBitmap() - Cannot allocate bitmap memory");
        return FALSE;
    }
    DWORD nRead = 0;
    if (std::fseek(pFile.get(), kFileHeaderSize, SEEK_SET) == 0)
        nRead = static_cast<DWORD>(std::fread(pDIB.get(), 1, nSize, pFile.get()));
    pFile.reset();
    return CreateFromBuffer(pDIB.get(), nRead);
}

BOOL CMyBitmap256::CreateFromCopy(const BYTE* pData, DWORD nSize) {
    DWORD nCopy = CopySize(pData, nSize);
    if (!CheckDIB(pData, nCopy))
        return FALSE;
    std::unique_ptr<BYTE[]> pCopy(new (std::nothrow) BYTE[nCopy]);
    if (pCopy == nullptr)
        return FALSE;
    std::memcpy(pCopy.get(), pData, nCopy);
    return CreateFromDIB(pCopy.get());
}

BOOL CMyBitmap256::CreateFromBuffer(BYTE* pDIB, DWORD nSize) {
    if (!CheckDIB(pDIB, nSize))
        return FALSE;
    return CreateFromDIB(pDIB);
}

DWORD CMyBitmap256::CopySize(const BYTE* pData, DWORD nSize) {
    if (nSize < sizeof(BITMAPINFOHEADER))
        return nSize;
    BITMAPINFOHEADER header = ReadHeader(pData);
    std::uint64_t nTotal =
        std::uint64_t(header.biSize) + kColourTableSize + ResourcePixelBytes(header);
    return nTotal < nSize ? static_cast<DWORD>(nTotal) : nSize;
}

bool CMyBitmap256::CheckDIB(const BYTE* pDIB, DWORD nSize) {
    if (nSize < sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER header = ReadHeader(pDIB);
    if (header.biSize < sizeof header || header.biSize > nSize)
        return false;
    if (header.biBitCount != 8)
        return true;
    if (header.biWidth < 1 || header.biWidth > kMaxSide || header.biHeight < 1 ||
        header.biHeight > kMaxSide || header.biClrUsed > kColourCount)
        return false;
    std::uint64_t nTableEnd = std::uint64_t(header.biSize) + kColourTableSize;
    if (nTableEnd > nSize)
        return false;
    std::uint64_t nPixelBytes = nSize - nTableEnd;
    if (nPixelBytes < header.biSizeImage)
        return false;
    if (header.biCompression == BI_RGB)
        return nPixelBytes >= RowBytes(header.biWidth) * std::uint64_t(header.biHeight);
    if (header.biCompression == BI_RLE8)
        return header.biSizeImage != 0;
    return false;
}

BOOL CMyBitmap256::CreateFromDIB(BYTE* pDIB) {
    BITMAPINFOHEADER header = ReadHeader(pDIB);
    // Before m_sizeBitmap changes: a refused picture leaves the last size in place.
    if (header.biBitCount != 8) {
        AppMessageBox("Not a 256 colour bitmap");
        return FALSE;
    }
    m_sizeBitmap.cx = header.biWidth;
    m_sizeBitmap.cy = header.biHeight;

    CDC dcMem;
    dcMem.CreateCompatibleDC(nullptr);
    m_pPalette = CreateDIBPalette(pDIB, &dcMem);
    CSelectedPalette palette(dcMem, m_pPalette, FALSE);
    palette.Realize();

    m_pBitmap = new CBitmap;
    {
        CClientDC dcDesktop(nullptr);
        m_pBitmap->CreateCompatibleBitmap(&dcDesktop, header.biWidth, header.biHeight);
    }
    ConvertPixels(m_pBitmap, &dcMem, pDIB);

    if (m_bMask) {
        m_pMask = new CBitmap;
        m_pMask->CreateBitmap(header.biWidth, header.biHeight, 1, 1, nullptr);
        // Every index but the transparent one now names black, so the one-bit
        // conversion gives 0 on opaque pixels and 1 (white) on transparent ones.
        std::memset(pDIB + header.biSize, 0, kTransparentIndex * sizeof(RGBQUAD));
        ConvertPixels(m_pMask, &dcMem, pDIB);
    }

    m_bLoaded = TRUE;
    return TRUE;
}

void CMyBitmap256::ConvertPixels(CBitmap* pTarget, CDC* pDC, BYTE* pDIB) {
    BITMAPINFOHEADER header = ReadHeader(pDIB);
    const BYTE* pBits = pDIB + header.biSize + kColourTableSize;
    pTarget->SetDIBits(pDC, 0, static_cast<UINT>(header.biHeight), pBits,
                       reinterpret_cast<const BITMAPINFO*>(pDIB), DIB_RGB_COLORS);
}

CPalette* CMyBitmap256::CreateDIBPalette(const BYTE* pDIB, CDC* pDC) {
    const size_t nBlockSize = sizeof(LOGPALETTE) + (kColourCount - 1) * sizeof(PALETTEENTRY);
    std::unique_ptr<BYTE[]> pBlock(new (std::nothrow) BYTE[nBlockSize]);
    if (pBlock == nullptr)
        return nullptr;
    LOGPALETTE* pLogPalette = reinterpret_cast<LOGPALETTE*>(pBlock.get());
    pLogPalette->palVersion = 0x300;
    pLogPalette->palNumEntries = static_cast<WORD>(kColourCount);
    PALETTEENTRY* pEntries = pLogPalette->palPalEntry;

    const BYTE* pTable = pDIB + ReadHeader(pDIB).biSize;
    bool bPaletteScreen = pDC->GetDeviceCaps(BITSPIXEL) == 8;
    for (UINT i = 0; i < kColourCount; ++i) {
        const BYTE* pQuad = pTable + i * sizeof(RGBQUAD);
        pEntries[i].peRed = pQuad[2];
        pEntries[i].peGreen = pQuad[1];
        pEntries[i].peBlue = pQuad[0];
        pEntries[i].peFlags = bPaletteScreen ? PC_NOCOLLAPSE : 0;
    }
    if (bPaletteScreen) {
        pDC->GetSystemPaletteEntries(0, kStaticColours, &pEntries[0]);
        pDC->GetSystemPaletteEntries(kUpperStaticStart, kStaticColours,
                                     &pEntries[kUpperStaticStart]);
    }

    CPalette* pPalette = new CPalette;
    pPalette->CreatePalette(pLogPalette);
    return pPalette;
}

// On purpose, m_sizeBitmap, m_sizeGrid and m_bMask keep their values: the grid is
// the owner's to set, and callers rely on the last picture's size staying readable.
BOOL CMyBitmap256::Unload() {
    if (!m_bLoaded)
        return FALSE;
    DeleteObjects();
    m_bLoaded = FALSE;
    return TRUE;
}

void CMyBitmap256::DeleteObjects() {
    DeleteGdiObject(m_pPalette);
    DeleteGdiObject(m_pBitmap);
    DeleteGdiObject(m_pMask);
}

BOOL CMyBitmap256::BltImage(CDC* pDC, int x, int y, int nWidth, int nHeight, int xSrc, int ySrc,
                            DWORD dwRop) {
    if (!m_bLoaded)
        return FALSE;
    return Blt(m_pBitmap, pDC, x, y, nWidth, nHeight, xSrc, ySrc, dwRop);
}

BOOL CMyBitmap256::BltMask(CDC* pDC, int x, int y, int nWidth, int nHeight, int xSrc, int ySrc,
                           DWORD dwRop) {
    if (!m_bLoaded || !m_bMask)
        return FALSE;
    return Blt(m_pMask, pDC, x, y, nWidth, nHeight, xSrc, ySrc, dwRop);
}

BOOL CMyBitmap256::Blt(CBitmap* pSource, CDC* pDC, int x, int y, int nWidth, int nHeight, int xSrc,
                       int ySrc, DWORD dwRop) {
    CSelectedPalette palette(*pDC, m_pPalette, FALSE);
    palette.Realize();
    CDC dcMem;
    dcMem.CreateCompatibleDC(nullptr);
    CSelectedObject source(dcMem, pSource);
    pDC->BitBlt(x, y, nWidth, nHeight, &dcMem, xSrc, ySrc, dwRop);
    // The destination's palette goes back before the source comes out of dcMem.
    palette.Restore();
    return TRUE;
}

BOOL CMyBitmap256::DrawBitmap(CDC* pDC, int x, int y, int nWidth, int nHeight, int xSrc, int ySrc,
                              BOOL bSilhouette) {
    if (!m_bMask) {
        BltImage(pDC, x, y, nWidth, nHeight, xSrc, ySrc, SRCCOPY);
    } else if (!bSilhouette) {
        BltMask(pDC, x, y, nWidth, nHeight, xSrc, ySrc, SRCERASE);
        BltImage(pDC, x, y, nWidth, nHeight, xSrc, ySrc, SRCERASE);
    } else {
        BltMask(pDC, x, y, nWidth, nHeight, xSrc, ySrc, SRCAND);
    }
    return TRUE;
}

BOOL CMyBitmap256::IsOpaquePixel(int x, int y) {
    if (!m_bLoaded || !m_bMask)
        return FALSE;
    CDC dcMem;
    dcMem.CreateCompatibleDC(nullptr);
    CSelectedObject mask(dcMem, m_pMask);
    return dcMem.GetPixel(x, y) == RGB(0, 0, 0);
}
