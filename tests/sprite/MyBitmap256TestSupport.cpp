#include "MyBitmap256TestSupport.h"

#include <cstring>

namespace bmp256test {

namespace {

std::vector<CaughtMessage>& CaughtMessages() {
    static std::vector<CaughtMessage> messages;
    return messages;
}

int CatchMessage(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    CaughtMessages().push_back({lpszText, lpszCaption, nType});
    return IDOK;
}

DWORD PageSize() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

} // namespace

MessageCatcher::MessageCatcher() : m_pfnOld(CWinApp::SetMessageBoxHook(&CatchMessage)) {
    CaughtMessages().clear();
}

MessageCatcher::~MessageCatcher() {
    CWinApp::SetMessageBoxHook(m_pfnOld);
}

const std::vector<CaughtMessage>& MessageCatcher::Messages() const {
    return CaughtMessages();
}

std::string MessageCatcher::Texts() const {
    std::string texts;
    for (const CaughtMessage& message : CaughtMessages())
        texts += "\"" + message.text + "\"\n";
    return texts.empty() ? "(no message)" : texts;
}

GuardedBytes::GuardedBytes(const std::vector<BYTE>& bytes)
    : GuardedBytes(bytes.data(), bytes.size()) {}

GuardedBytes::GuardedBytes(const BYTE* pData, size_t nSize) : m_nSize(static_cast<DWORD>(nSize)) {
    DWORD nPage = PageSize();
    size_t nDataPages = (nSize + nPage - 1) / nPage;
    if (nDataPages == 0)
        nDataPages = 1;
    size_t nDataBytes = nDataPages * nPage;
    m_pBase = static_cast<BYTE*>(
        VirtualAlloc(nullptr, nDataBytes + nPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (m_pBase == nullptr)
        return;
    m_pData = m_pBase + nDataBytes - nSize;
    if (nSize != 0)
        std::memcpy(m_pData, pData, nSize);
    DWORD nOld = 0;
    VirtualProtect(m_pBase, nDataBytes, PAGE_READONLY, &nOld);
    VirtualProtect(m_pBase + nDataBytes, nPage, PAGE_NOACCESS, &nOld);
}

GuardedBytes::~GuardedBytes() {
    if (m_pBase != nullptr)
        VirtualFree(m_pBase, 0, MEM_RELEASE);
}

bool GuardedBytes::EndIsGuarded() const {
    if (m_pBase == nullptr)
        return false;
    MEMORY_BASIC_INFORMATION info;
    if (VirtualQuery(m_pData + m_nSize, &info, sizeof info) != sizeof info)
        return false;
    return info.Protect == PAGE_NOACCESS && info.BaseAddress == m_pData + m_nSize;
}

TempFile::TempFile(const std::vector<BYTE>& bytes) {
    char folder[MAX_PATH] = "";
    char path[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, folder);
    GetTempFileNameA(folder, "bmp", 0, path);
    m_strPath = path;
    HANDLE hFile =
        CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return;
    DWORD nWritten = 0;
    if (!bytes.empty())
        WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr);
    CloseHandle(hFile);
}

TempFile::~TempFile() {
    DeleteFileA(m_strPath.c_str());
}

Canvas::Canvas(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight) {
    m_dc.CreateCompatibleDC(nullptr);
    HDC hScreen = GetDC(nullptr);
    m_hBitmap = CreateCompatibleBitmap(hScreen, nWidth, nHeight);
    ReleaseDC(nullptr, hScreen);
    m_hOldBitmap = SelectObject(m_dc.m_hDC, m_hBitmap);
    PatBlt(m_dc.m_hDC, 0, 0, nWidth, nHeight, BLACKNESS);
}

Canvas::~Canvas() {
    SelectObject(m_dc.m_hDC, m_hOldBitmap);
    DeleteObject(m_hBitmap);
}

void Canvas::FillPattern() {
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            SetPixel(m_dc.m_hDC, x, y,
                     RGB((x * 29 + y * 7) & 255, (y * 53 + x * 3) & 255, ((x ^ y) * 17) & 255));
}

std::vector<DWORD> Canvas::Pixels() {
    SelectObject(m_dc.m_hDC, m_hOldBitmap);
    BITMAP info;
    GetObjectA(m_hBitmap, sizeof info, &info);
    std::vector<BYTE> bits(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight);
    GetBitmapBits(m_hBitmap, static_cast<LONG>(bits.size()), bits.data());
    SelectObject(m_dc.m_hDC, m_hBitmap);

    size_t nBytesPerPixel = info.bmBitsPixel / 8u;
    std::vector<DWORD> pixels;
    for (int y = 0; y < m_nHeight; ++y) {
        for (int x = 0; x < m_nWidth; ++x) {
            DWORD value = 0;
            const BYTE* p = &bits[static_cast<size_t>(y) * info.bmWidthBytes + x * nBytesPerPixel];
            std::memcpy(&value, p, nBytesPerPixel);
            pixels.push_back(value);
        }
    }
    return pixels;
}

int ScreenDepth() {
    HDC hDC = CreateCompatibleDC(nullptr);
    int nBits = GetDeviceCaps(hDC, BITSPIXEL);
    DeleteDC(hDC);
    return nBits;
}

dib::DibBuilder MakeTestPicture(int nWidth, int nHeight) {
    dib::DibBuilder picture(nWidth, nHeight);
    picture.UseStaticColours();
    for (int i = 10; i < 30; ++i)
        picture.SetColour(i, static_cast<BYTE>(20 + i * 7), static_cast<BYTE>(230 - i * 5),
                          static_cast<BYTE>(40 + (i * 37) % 180));
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            bool bFrame = x == 0 || y == 0 || x == nWidth - 1 || y == nHeight - 1;
            bool bBlock =
                x >= nWidth / 4 && x < nWidth / 4 + 3 && y >= nHeight / 2 && y < nHeight / 2 + 2;
            BYTE nIndex = static_cast<BYTE>(10 + (x + 3 * y) % 20);
            if (bFrame || bBlock || x == y)
                nIndex = 255;
            picture.SetIndex(x, y, nIndex);
        }
    }
    picture.SetIndex(2, 1, 0).SetIndex(3, 1, 7);
    return picture;
}

namespace {

bool DecodeRle8(const BYTE* p, size_t nSize, int nWidth, int nHeight, std::vector<BYTE>& indices) {
    size_t i = 0;
    int x = 0;
    int row = 0; // stored row, from the bottom
    auto put = [&](BYTE nIndex) {
        if (x < nWidth && row < nHeight)
            indices[static_cast<size_t>(nHeight - 1 - row) * nWidth + x] = nIndex;
        ++x;
    };
    while (i + 1 < nSize) {
        BYTE nCount = p[i];
        BYTE nValue = p[i + 1];
        i += 2;
        if (nCount != 0) {
            for (int n = 0; n < nCount; ++n)
                put(nValue);
        } else if (nValue == 0) {
            x = 0;
            ++row;
        } else if (nValue == 1) {
            return true;
        } else if (nValue == 2) {
            if (i + 1 >= nSize)
                return false;
            x += p[i];
            row += p[i + 1];
            i += 2;
        } else {
            if (i + nValue > nSize)
                return false;
            for (int n = 0; n < nValue; ++n)
                put(p[i + n]);
            i += (nValue + 1u) & ~1u;
        }
    }
    return false;
}

} // namespace

std::vector<BYTE> DecodeIndices(const BYTE* pDIB, size_t nSize) {
    BITMAPINFOHEADER header;
    if (nSize < sizeof header)
        return {};
    std::memcpy(&header, pDIB, sizeof header);
    size_t nPixels = header.biSize + 256 * sizeof(RGBQUAD);
    if (header.biBitCount != 8 || header.biWidth <= 0 || header.biHeight <= 0 || nPixels > nSize)
        return {};
    int nWidth = header.biWidth;
    int nHeight = header.biHeight;
    std::vector<BYTE> indices(static_cast<size_t>(nWidth) * nHeight, 0);
    const BYTE* pBits = pDIB + nPixels;
    size_t nBits = nSize - nPixels;
    if (header.biCompression == BI_RLE8)
        return DecodeRle8(pBits, nBits, nWidth, nHeight, indices) ? indices : std::vector<BYTE>();
    size_t nStride = (static_cast<size_t>(nWidth) + 3) / 4 * 4;
    if (header.biCompression != BI_RGB || nStride * nHeight > nBits)
        return {};
    for (int y = 0; y < nHeight; ++y)
        std::memcpy(&indices[static_cast<size_t>(y) * nWidth],
                    pBits + static_cast<size_t>(nHeight - 1 - y) * nStride,
                    static_cast<size_t>(nWidth));
    return indices;
}

std::vector<DWORD> ExpectedPixels(const CMyBitmap256& bitmap, const BYTE* pColourTable,
                                  const std::vector<BYTE>& indices, int nPictureWidth, RECT rc) {
    int nWidth = rc.right - rc.left;
    int nHeight = rc.bottom - rc.top;
    Canvas canvas(nWidth, nHeight);
    HDC hDC = canvas.DC()->m_hDC;
    bool bPaletteScreen = ScreenDepth() == 8;
    HPALETTE hOld = SelectPalette(hDC, bitmap.m_pPalette->GetSafeHandle(), FALSE);
    RealizePalette(hDC);
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            BYTE nIndex = indices[static_cast<size_t>(rc.top + y) * nPictureWidth + rc.left + x];
            const BYTE* pQuad = pColourTable + nIndex * sizeof(RGBQUAD);
            COLORREF colour =
                bPaletteScreen ? PALETTEINDEX(nIndex) : RGB(pQuad[2], pQuad[1], pQuad[0]);
            SetPixel(hDC, x, y, colour);
        }
    }
    SelectPalette(hDC, hOld, FALSE);
    return canvas.Pixels();
}

Handles HandlesOf(const CMyBitmap256& bitmap) {
    return {bitmap.m_pPalette != nullptr ? bitmap.m_pPalette->m_hObject : nullptr,
            bitmap.m_pBitmap != nullptr ? bitmap.m_pBitmap->m_hObject : nullptr,
            bitmap.m_pMask != nullptr ? bitmap.m_pMask->m_hObject : nullptr};
}

bool AllDeleted(const Handles& handles) {
    for (HGDIOBJ hObject : {handles.hPalette, handles.hBitmap, handles.hMask})
        if (hObject != nullptr && GetObjectType(hObject) != 0)
            return false;
    return true;
}

} // namespace bmp256test
