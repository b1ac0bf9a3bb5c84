// LoadCursorA: the program's cursor resources, decoded once each, and the system's own.
#include "module/CursorGroup.h"
#include "module/CursorImage.h"
#include "module/ProgramModule.h"
#include "module/ResourceTable.h"
#include "module/StockCursors.h"

#include "Win32Module.h"
#include "gdi/Gdi.h"

#include <map>
#include <memory>

namespace {

// The cursor of each group resource, for the program's life.
std::map<HRSRC, std::unique_ptr<win::Cursor>>& LoadedCursors() {
    static std::map<HRSRC, std::unique_ptr<win::Cursor>> cursors;
    return cursors;
}

// The group's chosen image, looked up in the script the group came from.
std::unique_ptr<win::Cursor> DecodeGroup(HRSRC hGroup) {
    WORD nImageId = 0;
    if (!resources::ChooseCursorImage(hGroup->Data(), hGroup->Size(), &nImageId))
        return nullptr;
    HRSRC hImage =
        resources::FindInScript(hGroup->Script(), resources::ResourceKey::FromArgument(RT_CURSOR),
                                resources::ResourceKey::Ordinal(nImageId));
    if (hImage == nullptr)
        return nullptr;
    return resources::DecodeCursorImage(hImage->Data(), hImage->Size());
}

} // namespace

HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
    if (hInstance == nullptr)
        return resources::StockCursor(lpCursorName);
    if (hInstance != resources::ProgramInstance())
        return nullptr;
    HRSRC hGroup = FindResourceA(hInstance, lpCursorName, RT_GROUP_CURSOR);
    if (hGroup == nullptr)
        return nullptr;
    std::unique_ptr<win::Cursor>& pCursor = LoadedCursors()[hGroup];
    if (pCursor == nullptr)
        pCursor = DecodeGroup(hGroup);
    return pCursor.get();
}

BOOL GetIconInfo(HICON hIcon, PICONINFO pIconInfo) {
    if (hIcon == nullptr || pIconInfo == nullptr || !hIcon->IsMonochrome())
        return FALSE;
    const int nWidth = hIcon->Width();
    const int nHeight = hIcon->Height();
    const size_t nRowBytes = static_cast<size_t>((nWidth + 15) / 16 * 2);
    std::vector<BYTE> bits(nRowBytes * static_cast<size_t>(2 * nHeight), 0);
    for (int y = 0; y < 2 * nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            bool bSet = y < nHeight ? hIcon->AndBit(x, y) : hIcon->XorBit(x, y - nHeight);
            if (bSet)
                bits[static_cast<size_t>(y) * nRowBytes + static_cast<size_t>(x / 8)] |=
                    static_cast<BYTE>(0x80 >> (x % 8));
        }
    HBITMAP hMask = CreateBitmap(nWidth, 2 * nHeight, 1, 1, bits.data());
    if (hMask == nullptr)
        return FALSE;
    const POINT hotSpot = hIcon->HotSpot();
    *pIconInfo = ICONINFO{FALSE, static_cast<DWORD>(hotSpot.x), static_cast<DWORD>(hotSpot.y),
                          hMask, nullptr};
    return TRUE;
}
