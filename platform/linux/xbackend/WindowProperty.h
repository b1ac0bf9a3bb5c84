// Window properties set by other clients, which may give them any type, format and
// length: each is read only when it has exactly the shape asked for.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace x11 {

struct PropertyShape {
    Atom type;
    int nFormat;          // 8, 16 or 32
    unsigned long nItems; // exactly this many
};

// The property's items as Xlib gives them (format 32 as one long each, 16 as a short,
// 8 as a byte) when it has SHAPE; false, as if absent, when it is missing, cannot be
// read, or differs in type, format or count.
bool ReadWindowProperty(Display* pDisplay, Window window, Atom property, const PropertyShape& shape,
                        std::vector<unsigned char>* pBytes);

// A property holding one window id (type WINDOW, format 32, one item); None otherwise.
Window ReadWindowIdProperty(Display* pDisplay, Window window, Atom property);

} // namespace x11
