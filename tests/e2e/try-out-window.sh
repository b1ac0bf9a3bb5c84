#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# try-out-window.sh DEPTH native PROGRAM HELPERS
# "--window" maps a normal top-level window for the window manager, 600 x 480 (less on
# a smaller screen): not override-redirect, with size hints, a name and class, and
# WM_DELETE_WINDOW among its protocols; the cube shows in it, moving and turning
# (tests/lib/pictures.sh). The mouse and the keys over it do not end it: its input is
# the window manager's. The window manager's close request (x-close-window) ends it with
# exit code 0, and no window is left. Made larger (as a window manager would, here by
# xdotool alone), the window's cube reaches the area gained. Natively only: the Windows
# build has no such mode.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/pictures.sh"

want_w=$((E2E_SCREEN_W < 600 ? E2E_SCREEN_W : 600))
want_h=$((E2E_SCREEN_H < 480 ? E2E_SCREEN_H : 480))

cube_start() {
    place_pointer 5 5
    start_program --window
    await_program_window "$E2E_PID" 10
    [ -n "$FOUND_WINDOW" ] || fail_ended "before its window showed"
    CUBE_WINDOW=${FOUND_WINDOW%% *}
    echo "--window: window $FOUND_WINDOW"
}

# close_window CASE: the window manager's close request ends the run with exit code 0.
close_window() {
    still_running || fail_ended "$1: before the close request"
    "$E2E_HELPERS/x-close-window" "$CUBE_WINDOW" || fail "$1: x-close-window failed"
    ends_in_time "$1" "$(now_ms)"
    expect_windows "$1" "$E2E_BEFORE"
}

cube_stop() { close_window "a close request"; }

# await_window_size SIZE: CUBE_WINDOW is SIZE within 3 s.
await_window_size() {
    local limit_ms=$(($(now_ms) + 3000)) now
    until now=$(window_geometry "$CUBE_WINDOW") && [ "${now%%+*}" = "$1" ]; do
        still_running || fail_ended "before its window was $1"
        [ "$(now_ms)" -gt "$limit_ms" ] && fail "window $CUBE_WINDOW is $now, not $1, 3 s after the resize"
        sleep 0.05
    done
}

# art_beyond W H SECONDS: whether within the time a picture of CUBE_WINDOW shows some of
# the cube right of W or below H; says what the last picture showed when none did.
art_beyond() {
    local limit_ms=$(($(now_ms) + $3 * 1000)) try=0
    while true; do
        still_running || fail_ended "before the cube showed beyond ${1}x$2"
        try=$((try + 1))
        cube_picture "enlarged-$try" >/dev/null || true
        if [ "$IMG_REGIONS" -gt 0 ] && { [ $((IMG_BOX_X + IMG_BOX_W)) -gt "$1" ] ||
            [ $((IMG_BOX_Y + IMG_BOX_H)) -gt "$2" ]; }; then
            say_picture "enlarged-$try"
            return
        fi
        if [ "$(now_ms)" -gt "$limit_ms" ]; then
            echo "in $try pictures over $3 s no art showed beyond ${1}x$2 (the last: $IMG_REGIONS region(s) within $IMG_BOX)"
            return 1
        fi
        sleep 0.05
    done
}

expect_cube_moving_and_turning

check "the window is ${want_w}x$want_h, not override-redirect, of depth $E2E_DEPTH"
[[ $FOUND_WINDOW == "$CUBE_WINDOW ${want_w}x$want_h+"* ]] || fail "the window is $FOUND_WINDOW"
info=$(xwininfo -id "$CUBE_WINDOW")
grep -q 'Override Redirect State: no' <<<"$info" || fail "window $CUBE_WINDOW is override-redirect"
grep -q "Depth: $E2E_DEPTH\$" <<<"$info" || fail "window $CUBE_WINDOW: $(grep Depth <<<"$info")"

check "the window tells the window manager its size, name and class, and that it takes WM_DELETE_WINDOW"
props=$(xprop -id "$CUBE_WINDOW" WM_NORMAL_HINTS WM_PROTOCOLS WM_NAME WM_CLASS)
echo "$props"
grep -q '^WM_NORMAL_HINTS(WM_SIZE_HINTS):' <<<"$props" || fail "no WM_NORMAL_HINTS"
grep -q "program specified size: $want_w by $want_h" <<<"$props" || fail "the size hints give no size ${want_w}x$want_h"
grep -q '^WM_PROTOCOLS(ATOM): protocols  .*WM_DELETE_WINDOW' <<<"$props" || fail "WM_DELETE_WINDOW is not among its protocols"
grep -q '^WM_NAME(STRING) = "Quibel"$' <<<"$props" || fail "its name is not Quibel"
grep -q '^WM_CLASS(STRING) = "quibel", "Quibel"$' <<<"$props" || fail "its class is not quibel, Quibel"

check "the mouse moved and a key pressed over the window do not end it"
read -r wx wy < <(xwininfo -id "$CUBE_WINDOW" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')
xdotool mousemove $((wx + 100)) $((wy + 100)) mousemove $((wx + 300)) $((wy + 200)) || fail "xdotool could not move the pointer"
press_key "$CUBE_WINDOW" x || fail "xdotool could not press x"
sleep 0.5
still_running || fail_ended "after the mouse moved and a key was pressed over it"

check "the window manager's close request ends it with exit code 0 and leaves no window"
cube_stop

bigger_w=$((E2E_SCREEN_W < 900 ? E2E_SCREEN_W : 900))
bigger_h=$((E2E_SCREEN_H < 700 ? E2E_SCREEN_H : 700))
check "the window made ${bigger_w}x$bigger_h: within 12 s the cube shows beyond ${want_w}x$want_h"
# A cube that stands still (once in 49 starts) reaches nothing: another start.
for start in $(seq "$CUBE_STARTS"); do
    place_pointer 5 5
    start_program --window --speed 1
    await_program_window "$E2E_PID" 10
    [ -n "$FOUND_WINDOW" ] || fail_ended "before its window showed"
    CUBE_WINDOW=${FOUND_WINDOW%% *}
    xdotool windowsize "$CUBE_WINDOW" "$bigger_w" "$bigger_h" || fail "xdotool could not resize window $CUBE_WINDOW"
    await_window_size "${bigger_w}x$bigger_h"
    reached=
    art_beyond "$want_w" "$want_h" 12 && reached=yes
    close_window "a close request after the resize"
    [ -n "$reached" ] && break
    [ "$start" = "$CUBE_STARTS" ] && fail "in $start starts the cube never showed beyond ${want_w}x$want_h"
done
passed "the window made larger: the cube reaches the area gained"
