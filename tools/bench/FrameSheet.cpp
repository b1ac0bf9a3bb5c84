#include "FrameSheet.h"

#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

const std::size_t kFileHeaderSize = 14;
const UINT kColourCount = 256;
const std::size_t kColourTableSize = kColourCount * sizeof(RGBQUAD);
const UINT kTransparentIndex = 255;
const UINT kStaticColours = 10;
const UINT kUpperStaticStart = 246;

} // namespace

std::string CFrameSheet::Read(const std::string& strPath) {
    std::ifstream file(strPath, std::ios::binary);
    if (!file)
        return "cannot open " + strPath;
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    if (bytes.size() < kFileHeaderSize + sizeof(BITMAPINFOHEADER) + kColourTableSize)
        return strPath + " is too short for an 8-bit bitmap";
    m_image.assign(bytes.begin() + kFileHeaderSize, bytes.end());
    const BITMAPINFOHEADER header = Header();
    if (header.biSize != sizeof header || header.biBitCount != 8 || header.biWidth < 1 ||
        header.biHeight < 1)
        return strPath + " does not hold an 8-bit picture";
    if (m_image.size() < header.biSize + kColourTableSize + PixelBytes())
        return strPath + " holds fewer pixel bytes than its header says";
    m_mask = m_image;
    std::memset(m_mask.data() + header.biSize, 0, kTransparentIndex * sizeof(RGBQUAD));
    return std::string();
}

// As the loader does it: on a palette screen every entry keeps its own colour
// (PC_NOCOLLAPSE) and the static colours take their places at both ends.
BOOL CFrameSheet::MakePalette() {
    if (!m_dcMem.CreateCompatibleDC(nullptr))
        return FALSE;
    std::vector<BYTE> block(sizeof(LOGPALETTE) + (kColourCount - 1) * sizeof(PALETTEENTRY));
    LOGPALETTE* pLogPalette = reinterpret_cast<LOGPALETTE*>(block.data());
    pLogPalette->palVersion = 0x300;
    pLogPalette->palNumEntries = static_cast<WORD>(kColourCount);
    PALETTEENTRY* pEntries = pLogPalette->palPalEntry;
    const bool bPaletteScreen = m_dcMem.GetDeviceCaps(BITSPIXEL) == 8;
    const BYTE* pTable = m_image.data() + Header().biSize;
    for (UINT i = 0; i < kColourCount; ++i) {
        const BYTE* pQuad = pTable + i * sizeof(RGBQUAD);
        pEntries[i] = {pQuad[2], pQuad[1], pQuad[0],
                       static_cast<BYTE>(bPaletteScreen ? PC_NOCOLLAPSE : 0)};
    }
    if (bPaletteScreen) {
        m_dcMem.GetSystemPaletteEntries(0, kStaticColours, &pEntries[0]);
        m_dcMem.GetSystemPaletteEntries(kUpperStaticStart, kStaticColours,
                                        &pEntries[kUpperStaticStart]);
    }
    if (!m_palette.CreatePalette(pLogPalette))
        return FALSE;
    m_dcMem.SelectPalette(&m_palette, FALSE);
    m_dcMem.RealizePalette();
    return TRUE;
}

DWORD CFrameSheet::PixelBytes() const {
    const BITMAPINFOHEADER header = Header();
    if (header.biSizeImage != 0 || header.biCompression != BI_RGB)
        return header.biSizeImage;
    return static_cast<DWORD>((header.biWidth + 3) / 4 * 4 * header.biHeight);
}

int CFrameSheet::ConvertImage(CBitmap& target) {
    return Convert(target, m_image);
}

int CFrameSheet::ConvertMask(CBitmap& target) {
    return Convert(target, m_mask);
}

BITMAPINFOHEADER CFrameSheet::Header() const {
    BITMAPINFOHEADER header;
    std::memcpy(&header, m_image.data(), sizeof header);
    return header;
}

int CFrameSheet::Convert(CBitmap& target, const std::vector<BYTE>& dib) {
    const BYTE* pBits = dib.data() + Header().biSize + kColourTableSize;
    return target.SetDIBits(&m_dcMem, 0, static_cast<UINT>(Height()), pBits,
                            reinterpret_cast<const BITMAPINFO*>(dib.data()), DIB_RGB_COLORS);
}
