#!/bin/bash
# fullscreen-exit.sh DEPTH QUIBEL.SCR E2E-CURSOR.EXE
# "/s" ends with exit code 0 on a key, a mouse click, or a mouse movement of more
# than 3 pixels (across plus down) from the first position it saw; smaller
# movements leave it running.
#
# The first position: Wine sends the window a mouse move when it shows it, with the
# cursor where Wine last saw it, which need not be where the X pointer is. So the
# cursor is put at (500, 400) through Wine before the start (with Wine's desktop held,
# so that it stays there), and once more when the window is up: Wine sends a mouse
# move for that even though the cursor stays put, so the first position is
# (500, 400) whether or not the one at showing arrived.
set -u
. "$(dirname "$0")/e2e-lib.sh" "$1" || exit 2
scr=$2
E2E_CURSOR_EXE=$3
hold_desktop
x0=500
y0=400

# start_with_cursor_known: /s running, its first cursor position (x0, y0).
start_with_cursor_known() {
    put_cursor $x0 $y0
    E2E_ARGS=/s
    start_saver "$scr" /s
    find_window 10 --classname "$E2E_SAVER_CLASS"
    sleep 0.3
    put_cursor $x0 $y0
    sleep 0.3
    still_running || fail "/s ended before any input"
}

# ends CASE: /s must end with 0 within a second of the input just given.
ends() {
    local input_ms=$1 case=$2
    await_exit 5
    local took=$((E2E_END_MS - input_ms))
    echo "$case: ended after $took ms with exit code $E2E_EXIT_CODE"
    [ "$E2E_EXIT_CODE" = 0 ] || fail "$case: exit code $E2E_EXIT_CODE, not 0"
    [ "$took" -le 1000 ] || fail "$case: took $took ms to end"
}

# stays CASE: /s must still run a second after the input; then a key ends it.
stays() {
    local case=$1
    sleep 1
    still_running || fail "$case: /s ended (exit code $(wait "$E2E_PID"; echo $?))"
    [ -n "$(xdotool search --onlyvisible --classname "$E2E_SAVER_CLASS")" ] ||
        fail "$case: /s runs on without its window"
    press_key "$E2E_WINDOW" x
    ends "$(now_ms)" "$case, then a key"
}

# Mouse moves from (x0, y0): case name, dx, dy, ends or stays.
moves=(
    "a move of 4 across:4:0:ends"
    "a move of 2 across and 2 down:2:2:ends"
    "a move of 2 across:2:0:stays"
    "a move of 2 across and 1 down:2:1:stays"
    "a move of 3 back left:-3:0:stays"
)

check "a key press (x) ends /s with exit code 0"
start_with_cursor_known
press_key "$E2E_WINDOW" x
ends "$(now_ms)" "key x"

check "a left click ends /s with exit code 0 and leaves the cursor one up and one right"
start_with_cursor_known
xdotool click 1
ends "$(now_ms)" "left click"
at=$(pointer_position)
[ "$at" = "$((x0 + 1)) $((y0 - 1))" ] ||
    fail "left click: the X pointer is at (${at/ /, }) afterwards, not ($((x0 + 1)), $((y0 - 1)))"

for entry in "${moves[@]}"; do
    IFS=: read -r case dx dy outcome <<<"$entry"
    check "$case, to ($((x0 + dx)), $((y0 + dy))): /s $outcome"
    start_with_cursor_known
    xdotool mousemove $((x0 + dx)) $((y0 + dy))
    if [ "$outcome" = ends ]; then
        ends "$(now_ms)" "$case"
    else
        stays "$case"
    fi
done

check "a drift of 1 pixel at a time is measured from the first position: the 4th step ends /s"
start_with_cursor_known
for step in 1 2 3; do
    xdotool mousemove $((x0 + step)) $y0
    sleep 0.3
    still_running || fail "drift: /s ended at step $step, $step pixels from the first position"
done
xdotool mousemove $((x0 + 4)) $y0
ends "$(now_ms)" "drift, step 4"
passed "/s ends on a key, a click and a movement of more than 3 pixels, and only then"
