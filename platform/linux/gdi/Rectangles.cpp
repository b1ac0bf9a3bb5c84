// The system's rectangle functions, as documented: an empty rectangle has no area, and
// results that would be empty are set to (0, 0, 0, 0).
#include "gdi/Rectangles.h"
#include "gdi/Gdi.h"

using gdi::IsEmpty;

BOOL SetRect(LPRECT pRect, int left, int top, int right, int bottom) {
    if (pRect == nullptr)
        return FALSE;
    *pRect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT pRect) {
    return SetRect(pRect, 0, 0, 0, 0);
}

BOOL IsRectEmpty(const RECT* pRect) {
    return pRect == nullptr || IsEmpty(*pRect);
}

BOOL IntersectRect(LPRECT pDst, const RECT* pA, const RECT* pB) {
    if (pDst == nullptr || pA == nullptr || pB == nullptr)
        return FALSE;
    *pDst = gdi::Intersection(*pA, *pB);
    return !IsEmpty(*pDst);
}

BOOL UnionRect(LPRECT pDst, const RECT* pA, const RECT* pB) {
    if (pDst == nullptr || pA == nullptr || pB == nullptr)
        return FALSE;
    if (IsEmpty(*pA) && IsEmpty(*pB)) {
        *pDst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    if (IsEmpty(*pA) || IsEmpty(*pB)) {
        *pDst = IsEmpty(*pA) ? *pB : *pA;
        return TRUE;
    }
    *pDst = RECT{std::min(pA->left, pB->left), std::min(pA->top, pB->top),
                 std::max(pA->right, pB->right), std::max(pA->bottom, pB->bottom)};
    return TRUE;
}

BOOL PtInRect(const RECT* pRect, POINT pt) {
    return pRect != nullptr && gdi::Contains(*pRect, pt.x, pt.y);
}

BOOL EqualRect(const RECT* pA, const RECT* pB) {
    return pA != nullptr && pB != nullptr && pA->left == pB->left && pA->top == pB->top &&
           pA->right == pB->right && pA->bottom == pB->bottom;
}

BOOL InflateRect(LPRECT pRect, int dx, int dy) {
    if (pRect == nullptr)
        return FALSE;
    *pRect = RECT{pRect->left - dx, pRect->top - dy, pRect->right + dx, pRect->bottom + dy};
    return TRUE;
}

BOOL OffsetRect(LPRECT pRect, int dx, int dy) {
    if (pRect == nullptr)
        return FALSE;
    *pRect = RECT{pRect->left + dx, pRect->top + dy, pRect->right + dx, pRect->bottom + dy};
    return TRUE;
}
