#!/bin/bash
# fullscreen-picture.sh DEPTH QUIBEL.SCR E2E-CURSOR.EXE
# "/s" covers the screen with black and shows the cube, 160 x 160 at most, turning
# and drifting: two screenshots some 300 ms apart differ. Frames are drawn on white,
# which is transparent: no white pixel reaches the screen. At depth 8 Wine shows
# only the 20 static colours, so the cube is coarse there; the same checks hold.
set -u
. "$(dirname "$0")/e2e-lib.sh" "$1" || exit 2
scr=$2
E2E_CURSOR_EXE=$3
hold_desktop
frame=160
# The cube moves at most 3 pixels a tick; a screenshot that meets a half-copied
# update may see it twice, one tick apart.
slack=6

# shot_facts NAME: image_facts of $E2E_WORK/NAME.png, said in one line; IN_VIEW=1
# when the non-black pixels keep off the screen's edges, so the whole cube is in view.
shot_facts() {
    image_facts "$E2E_WORK/$1.png"
    IMG_BOX="${IMG_BOX_W} x ${IMG_BOX_H} at (${IMG_BOX_X}, ${IMG_BOX_Y})"
    echo "$1: $IMG_BLACK of $IMG_PIXELS pixels black, $IMG_WHITE white, the rest within $IMG_BOX"
    local width=${size_w:?} height=${size_h:?}
    IN_VIEW=0
    if [ "$IMG_BOX_W" -gt 0 ] && [ "$IMG_BOX_X" -gt 0 ] && [ "$IMG_BOX_Y" -gt 0 ] &&
        [ $((IMG_BOX_X + IMG_BOX_W)) -lt "$width" ] && [ $((IMG_BOX_Y + IMG_BOX_H)) -lt "$height" ]; then
        IN_VIEW=1
    fi
}

# expect_cube_on_black NAME: the checks every screenshot must pass.
expect_cube_on_black() {
    check "$1: mostly black (at least 95 % of the screen)"
    [ $((IMG_BLACK * 100)) -ge $((IMG_PIXELS * 95)) ] ||
        fail "$1: only $IMG_BLACK of $IMG_PIXELS pixels are black"
    check "$1: the non-black pixels fit in one frame, $frame x $frame (+ $slack of motion)"
    [ "$IMG_BOX_W" -le $((frame + slack)) ] && [ "$IMG_BOX_H" -le $((frame + slack)) ] ||
        fail "$1: the non-black pixels spread over $IMG_BOX, more than one $frame x $frame frame"
    check "$1: no white (255,255,255) pixel: the frames' background is transparent"
    [ "$IMG_WHITE" -eq 0 ] || fail "$1: $IMG_WHITE white pixels on the screen"
}

read -r size_w size_h < <(xdotool getdisplaygeometry)
# The cursor in a known place, so that the window's first mouse message (Wine sends
# one when it shows the window) records it where it is and nothing closes the window.
put_cursor 500 400
E2E_ARGS=/s
start_saver "$scr" /s
find_window 10 --classname "$E2E_SAVER_CLASS"
sleep 0.5

# The cube leaves at one edge and comes back at the opposite one; the first
# screenshot is one with the whole cube in view (most are).
check "within 10 s a screenshot shows the whole cube, away from the screen's edges"
for attempt in $(seq 30); do
    screenshot "$E2E_WORK/shot1.png"
    shot_facts shot1
    [ "$IN_VIEW" = 1 ] && break
    sleep 0.3
done
[ "$IN_VIEW" = 1 ] || fail "in $attempt screenshots the cube was never wholly in view"
expect_cube_on_black shot1
check "shot1: the cube is there: its non-black pixels span at least 80 x 80"
[ "$IMG_BOX_W" -ge 80 ] && [ "$IMG_BOX_H" -ge 80 ] || fail "shot1: non-black pixels only within $IMG_BOX"

sleep 0.3
screenshot "$E2E_WORK/shot2.png"
shot_facts shot2
expect_cube_on_black shot2
still_running || fail "/s ended by itself while the screenshots were taken"

differing=$(pixels_differing "$E2E_WORK/shot1.png" "$E2E_WORK/shot2.png")
echo "the screenshots differ in $differing pixels"
check "the picture changes within 300 ms: the cube turns and drifts"
[ "$differing" -gt 0 ] || fail "two screenshots 300 ms apart are identical"

press_key "$E2E_WINDOW" x
await_exit 5
check "/s ends with exit code 0 after a key"
[ "$E2E_EXIT_CODE" = 0 ] || fail "exit code $E2E_EXIT_CODE"
passed "/s shows the cube turning and drifting on black"
