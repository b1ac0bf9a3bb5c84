# shellcheck shell=bash
# shellcheck disable=SC2034 # the scripts that source this file read what it sets
# Sourced by harness.sh: the X display as both builds' scripts look at it, with the
# X tools (xdpyinfo, xwininfo, xdotool). Window ids are printed as the tools print them.

# expect_display: $DISPLAY answers at depth E2E_DEPTH; sets E2E_SCREEN_W, E2E_SCREEN_H
# and E2E_ROOT (the root window's id in decimal).
expect_display() {
    local depth
    [ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set (the tests run through CTest)"
    depth=$(xdpyinfo 2>/dev/null | sed -n 's/^ *depth of root window: *\([0-9]*\) planes.*/\1/p')
    [ "$depth" = "$E2E_DEPTH" ] ||
        fail "display '$DISPLAY' is not there at depth $E2E_DEPTH (root depth '$depth')"
    read -r E2E_SCREEN_W E2E_SCREEN_H < <(xdotool getdisplaygeometry) ||
        fail "cannot read the screen's size on $DISPLAY"
    E2E_ROOT=$(root_window)
    echo "display $DISPLAY: depth $E2E_DEPTH, ${E2E_SCREEN_W}x$E2E_SCREEN_H, root window $E2E_ROOT"
}

# The root window's id in decimal.
root_window() {
    local id
    id=$(xwininfo -root | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
    echo $((id))
}

# The root window's colormap as the server tells it.
root_colormap() { window_colormap -root; }

# window_colormap WINDOW|-root: the window's colormap.
window_colormap() {
    local which=(-id "$1")
    [ "$1" = -root ] && which=(-root)
    xwininfo "${which[@]}" 2>/dev/null | sed -n 's/^ *Colormap: \([0-9a-fx]*\).*/\1/p'
}

# The root window's children, mapped or not, one "ID WIDTHxHEIGHT+X+Y" a line, the id
# in decimal.
top_windows() {
    local id geometry
    xwininfo -root -children 2>/dev/null |
        sed -n 's/^ *\(0x[0-9a-f]*\) .*  \([0-9]*x[0-9]*+-*[0-9]*+-*[0-9]*\)  .*/\1 \2/p' |
        while read -r id geometry; do
            echo "$((id)) $geometry"
        done
}

# window_fact WINDOW FIELD: one line of xwininfo about the window ("Map State", ...).
window_fact() { xwininfo -id "$1" 2>/dev/null | sed -n "s/^ *$2: *//p"; }

# Whether the window is mapped and all its ancestors are.
window_shown() { [ "$(window_fact "$1" 'Map State')" = IsViewable ]; }

# window_geometry WINDOW: "WIDTHxHEIGHT+X+Y" of the window, the place in its parent's
# coordinates.
window_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk -F': *' '
        /Relative upper-left X/ { x = $2 } /Relative upper-left Y/ { y = $2 }
        /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
        END { if (w != "") printf "%sx%s+%s+%s\n", w, h, x, y }'
}

# expect_windows WHAT BEFORE: the root's children are those listed in BEFORE (from
# top_windows) again: nothing of the program is left.
expect_windows() {
    local now
    now=$(top_windows)
    [ "$now" = "$2" ] ||
        fail "$1: windows left: $(comm -13 <(sort <<<"$2") <(sort <<<"$now") | tr '\n' ' ')"
}

# Where the X pointer is, as "X Y".
pointer_position() { xdotool getmouselocation | sed 's/x:\([0-9-]*\) y:\([0-9-]*\).*/\1 \2/'; }
