#include "module/CursorGroup.h"
#include "module/LittleEndian.h"

#include <cstdlib>

namespace resources {
namespace {

const size_t kHeaderBytes = 6;
const size_t kEntryBytes = 14;
const size_t kImageIdOffset = 12;
const WORD kCursorType = 2;

} // namespace

bool ChooseCursorImage(const BYTE* pGroup, DWORD nSize, WORD* pImageId) {
    if (nSize < kHeaderBytes || WordAt(pGroup) != 0 || WordAt(pGroup + 2) != kCursorType)
        return false;
    size_t nCount = WordAt(pGroup + 4);
    if (nCount == 0 || (nSize - kHeaderBytes) / kEntryBytes < nCount)
        return false;
    int nBestDistance = -1;
    for (size_t i = 0; i < nCount; ++i) {
        const BYTE* pEntry = pGroup + kHeaderBytes + i * kEntryBytes;
        int nDistance = std::abs(static_cast<int>(WordAt(pEntry)) - kCursorSize);
        if (nBestDistance < 0 || nDistance < nBestDistance) {
            nBestDistance = nDistance;
            *pImageId = WordAt(pEntry + kImageIdOffset);
        }
    }
    return true;
}

} // namespace resources
