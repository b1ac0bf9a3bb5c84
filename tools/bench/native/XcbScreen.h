// The X display of $DISPLAY opened on the protocol's own client library, with its
// default screen, for the benchmark's programs that keep clear of Xlib.
#pragma once

#include <xcb/xcb.h>

#include <cstdio>

// The connection and *ppScreen; null, after a line on stderr naming the program, when
// there is no display.
inline xcb_connection_t* OpenScreen(const char* program, const xcb_screen_t** ppScreen) {
    int nScreen = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &nScreen);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "%s: no X display\n", program);
        return nullptr;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < nScreen; i++)
        xcb_screen_next(&it);
    *ppScreen = it.data;
    return c;
}
