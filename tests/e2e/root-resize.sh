#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# root-resize.sh DEPTH native PROGRAM HELPERS
# "--root" with no XSCREENSAVER_WINDOW draws into the root window itself and follows the
# screen's size as it changes: a resizeable Xephyr of the depth (inside an Xvfb of the
# script's own, nested-xephyr.sh) whose window is made 1200x900 from 800x600, then
# 640x480, which RandR gives its root. Enlarged, the cube reaches the area gained; made
# smaller, it keeps showing inside. Each picture with the cube in view shows that cube
# alone on black, the program makes no window, keeps running, and SIGTERM ends it by
# that signal. Natively only: the Windows build never draws into the root.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/pictures.sh"
. "$(dirname "$0")/../lib/nested-xephyr.sh"
. "$(dirname "$0")/../lib/watched.sh"
[ "$E2E_BUILD" = native ] || fail "the root window's size changes on an X display: native only"

first=800x600
# Fast ticks, so that the cube crosses the screen in a moment.
speed=1
# The new size : what the cube must do there: reach the area gained (a picture with
# some of it beyond the old size), or show inside (of shots pictures, at least half
# show some of it: it wraps at the screen's edges, out of sight a moment each time, and
# seen through a smaller screen a path of the old size would be out of sight most of
# the time).
steps=(
    "1200x900:reaches"
    "640x480:inside"
)
shots=16
# Seconds the screen has to take a new size, and the cube to do what it must after.
resize_limit=5
cube_limit=12

E2E_CLEANUPS+=(nested_stop)

# root_size: "WIDTHxHEIGHT" of the root window of $DISPLAY.
root_size() {
    xwininfo -root 2>/dev/null | awk -F': *' '/^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
        END { print w "x" h }'
}

# screen_resize SIZE: Xephyr's window on the outer display made SIZE; its root follows.
screen_resize() {
    local limit_ms=$(($(now_ms) + resize_limit * 1000)) now
    DISPLAY=$NESTED_HOST xdotool windowsize "$XEPHYR_WINDOW" "${1%x*}" "${1#*x}" ||
        fail "xdotool could not resize Xephyr's window $XEPHYR_WINDOW"
    until now=$(root_size) && [ "$now" = "$1" ]; do
        [ "$(now_ms)" -gt "$limit_ms" ] && fail "Xephyr's root is $now $resize_limit s after its window was made $1"
        sleep 0.05
    done
    echo "Xephyr's root: $now ($(xdpyinfo | sed -n 's/^ *dimensions: *//p'))"
    await_drawn "$1"
}

# await_drawn SIZE: within resize_limit s a picture of the root, of SIZE, is black but
# for the cube: the server fills a grown root with its background until the program
# draws it.
await_drawn() {
    local limit_ms=$(($(now_ms) + resize_limit * 1000)) png=$E2E_WORK/drawn-$1.png
    while true; do
        take_picture "$CUBE_WINDOW" "$png"
        picture_facts "$png"
        [ $((IMG_BLACK * 100)) -ge $((IMG_PIXELS * CUBE_MIN_BLACK_PERCENT)) ] && return
        [ "$(now_ms)" -gt "$limit_ms" ] &&
            fail "the screen made $1: $resize_limit s on, only $IMG_BLACK of $IMG_PIXELS pixels are black"
        sleep 0.05
    done
}

# root_picture NAME SIZE: a picture of the root, of SIZE, measured (IMG_*), with no white
# pixel and at least CUBE_MIN_BLACK_PERCENT black; 1 when the cube is not wholly in
# view, else the picture passes expect_cube.
root_picture() {
    local png=$E2E_WORK/$1.png
    take_picture "$CUBE_WINDOW" "$png"
    picture_facts "$png"
    [ "$2" = "$(identify -format '%wx%h' "$png")" ] || fail "$1: the picture of the root is not $2"
    [ "$IMG_WHITE" -eq 0 ] || fail "$1: $IMG_WHITE white (255,255,255) pixels: the frames' background shows"
    [ $((IMG_BLACK * 100)) -ge $((IMG_PIXELS * CUBE_MIN_BLACK_PERCENT)) ] ||
        fail "$1: only $IMG_BLACK of $IMG_PIXELS pixels are black: more than the cube is drawn"
    picture_in_view "$png" || return 1
    say_picture "$1"
    expect_cube "$1"
}

# expect_cube_reaches CASE SIZE OLD: within cube_limit s a picture of the root shows art
# beyond OLD (WIDTHxHEIGHT): the cube, which wraps at the edges, comes there on any path.
expect_cube_reaches() {
    local limit_ms=$(($(now_ms) + cube_limit * 1000)) try=0
    check "$1: within $cube_limit s a picture of the $2 root shows some of the cube beyond $3"
    while true; do
        still_running || fail_ended "$1"
        [ "$(now_ms)" -gt "$limit_ms" ] &&
            fail "$1: in $try pictures over $cube_limit s no art showed beyond $3" \
                "(the last: $IMG_REGIONS region(s) within $IMG_BOX)"
        try=$((try + 1))
        root_picture "$2-$try" "$2"
        if [ "$IMG_REGIONS" -gt 0 ] && { [ $((IMG_BOX_X + IMG_BOX_W)) -gt "${3%x*}" ] ||
            [ $((IMG_BOX_Y + IMG_BOX_H)) -gt "${3#*x}" ]; }; then
            break
        fi
        sleep 0.05
    done
    say_picture "$2-$try"
    passed "$1: the cube showed beyond $3 in picture $try"
}

# expect_cube_inside CASE SIZE: of shots pictures of the root, at least half show some
# of the cube (one on a path along an edge may never show whole). CUBE_MOVED says
# whether the cube's centre went CUBE_MIN_MOVE from where it first showed.
expect_cube_inside() {
    local try showing=0 whole=0 x0='' y0='' dx dy
    check "$1: of $shots pictures of the $2 root, at least $((shots / 2)) show some of the cube"
    CUBE_MOVED=
    for try in $(seq "$shots"); do
        still_running || fail_ended "$1"
        root_picture "$2-$try" "$2" && whole=$((whole + 1))
        if [ "$IMG_REGIONS" -gt 0 ]; then
            showing=$((showing + 1))
            : "${x0:=$IMG_CX}" "${y0:=$IMG_CY}"
            dx=$((IMG_CX - x0)) dy=$((IMG_CY - y0))
            [ $((${dx#-} + ${dy#-})) -ge "$CUBE_MIN_MOVE" ] && CUBE_MOVED=yes
        fi
        sleep 0.1
    done
    echo "$1: $showing pictures show some of the cube, $whole the whole cube${CUBE_MOVED:+; it moves}"
    [ $((showing * 2)) -ge "$shots" ] || fail "$1: only $showing of $shots pictures show some of the cube"
    passed "$1: the cube shows inside"
}

check "an Xvfb on $NESTED_HOST holding a resizeable Xephyr on $NESTED_DISPLAY, $first at depth $E2E_DEPTH"
nested_start 1280x1024 -resizeable -screen "${first}x$E2E_DEPTH"
XEPHYR_WINDOW=$(DISPLAY=$NESTED_HOST xdotool search --onlyvisible --class '^Xephyr$' | head -n 1)
[ -n "$XEPHYR_WINDOW" ] || fail "no window of Xephyr's on $NESTED_HOST"
depth=$(xdpyinfo | sed -n 's/^ *depth of root window: *\([0-9]*\).*/\1/p')
[ "$depth@$(root_size)" = "$E2E_DEPTH@$first" ] || fail "Xephyr's root is $(root_size) at depth $depth"
CUBE_WINDOW=$(root_window)

check "--root with no XSCREENSAVER_WINDOW draws the cube into the root"
# Its velocity is (0, 0) once in 49 starts: a cube that stands still reaches nothing.
for start in $(seq "$CUBE_STARTS"); do
    start_watched --root --speed $speed
    expect_cube_inside "start $start, the screen at $first" "$first"
    [ -n "$CUBE_MOVED" ] && break
    [ "$start" = "$CUBE_STARTS" ] && fail "in $start starts the cube never moved"
    kill -s TERM "$E2E_PID"
    ended_by "start $start, SIGTERM" TERM "$(now_ms)"
done

old=$first
for step in "${steps[@]}"; do
    IFS=: read -r size rule <<<"$step"
    screen_resize "$size"
    if [ "$rule" = reaches ]; then
        expect_cube_reaches "made $size from $old" "$size" "$old"
    else
        expect_cube_inside "made $size from $old" "$size"
    fi
    old=$size
done

check "the program made no window, still runs, and SIGTERM ends it by that signal"
expect_windows "--root" "$E2E_BEFORE"
still_running || fail_ended "before SIGTERM"
kill -s TERM "$E2E_PID"
ended_by "SIGTERM of --root" TERM "$(now_ms)"
passed "--root drawn into the root follows the screen's size"
