// LoadCursorA: the program's cursor resources, decoded once each, and the system's own.
#include "CursorGroup.h"
#include "CursorImage.h"
#include "ProgramModule.h"
#include "ResourceTable.h"
#include "StockCursors.h"

#include "Win32Module.h"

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
