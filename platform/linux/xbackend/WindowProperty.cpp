#include "xbackend/WindowProperty.h"
#include "x11/ErrorTrap.h"

#include <X11/Xatom.h>

#include <cstring>

namespace x11 {

namespace {

// The bytes Xlib gives one item of FORMAT in; 0 for a format X does not have.
std::size_t ItemSize(int nFormat) {
    switch (nFormat) {
    case 8:
        return 1;
    case 16:
        return sizeof(short);
    case 32:
        return sizeof(long);
    default:
        return 0;
    }
}

} // namespace

bool ReadWindowProperty(Display* pDisplay, Window window, Atom property, const PropertyShape& shape,
                        std::vector<unsigned char>* pBytes) {
    pBytes->clear();
    const std::size_t nItemSize = ItemSize(shape.nFormat);
    if (nItemSize == 0)
        return false;
    // One 32-bit unit more than the shape needs, so that a longer property shows.
    const long nLength = static_cast<long>((shape.nItems * (shape.nFormat / 8) + 3) / 4 + 1);
    Atom type = None;
    int nFormat = 0;
    unsigned long nItems = 0;
    unsigned long nAfter = 0;
    unsigned char* pData = nullptr;
    ErrorTrap trap(pDisplay);
    const int status = XGetWindowProperty(pDisplay, window, property, 0, nLength, False, shape.type,
                                          &type, &nFormat, &nItems, &nAfter, &pData);
    const bool bFits = status == Success && !trap.Caught() && type == shape.type &&
                       nFormat == shape.nFormat && nItems == shape.nItems && nAfter == 0 &&
                       (pData != nullptr || nItems == 0);
    if (bFits && nItems > 0)
        pBytes->assign(pData, pData + nItems * nItemSize);
    if (pData != nullptr)
        XFree(pData);
    return bFits;
}

Window ReadWindowIdProperty(Display* pDisplay, Window window, Atom property) {
    std::vector<unsigned char> bytes;
    if (!ReadWindowProperty(pDisplay, window, property, {XA_WINDOW, 32, 1}, &bytes))
        return None;
    unsigned long id = 0;
    std::memcpy(&id, bytes.data(), sizeof id);
    return static_cast<Window>(id);
}

} // namespace x11
