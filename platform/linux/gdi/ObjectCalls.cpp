// The calls that take any kind of graphics object.
#include "gdi/Bitmap.h"
#include "gdi/DeviceContext.h"
#include "gdi/Gdi.h"

#include <algorithm>
#include <cstring>

using namespace gdi;

// Stock objects stay, as documented deleting them does no harm; an object selected into
// a context is refused. A context is deleted by DeleteDC, not here.
BOOL DeleteObject(HGDIOBJ hObject) {
    Object* pObject = table::Find(hObject);
    if (pObject == nullptr || DeviceContext::IsOfType(pObject->Type()))
        return FALSE;
    if (pObject->IsStock())
        return TRUE;
    if (pObject->IsSelected())
        return FALSE;
    return table::Remove(hObject) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ hObject) {
    Object* pObject = table::Find(hObject);
    return pObject != nullptr ? static_cast<DWORD>(pObject->Type()) : 0;
}

namespace {

int CopyOut(const void* pData, int nDataSize, int nSize, LPVOID pBuffer) {
    if (pBuffer == nullptr)
        return nDataSize;
    int nCopied = std::min(nDataSize, nSize);
    if (nCopied <= 0)
        return 0;
    std::memcpy(pBuffer, pData, static_cast<size_t>(nCopied));
    return nCopied;
}

} // namespace

// Bitmaps give their BITMAP (no bits: they are device-dependent), palettes the number of
// their entries as a WORD.
int GetObjectA(HANDLE hObject, int nSize, LPVOID pBuffer) {
    if (Bitmap* pBitmap = Find<Bitmap>(hObject)) {
        BITMAP info = {0,
                       pBitmap->Width(),
                       pBitmap->Height(),
                       pBitmap->RowBytes(),
                       1,
                       static_cast<WORD>(pBitmap->Bits()),
                       nullptr};
        return CopyOut(&info, static_cast<int>(sizeof info), nSize, pBuffer);
    }
    if (Palette* pPalette = Find<Palette>(hObject)) {
        WORD nEntries = static_cast<WORD>(pPalette->Size());
        return CopyOut(&nEntries, static_cast<int>(sizeof nEntries), nSize, pBuffer);
    }
    return 0;
}
