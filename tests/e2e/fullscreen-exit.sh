#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# fullscreen-exit.sh DEPTH BUILD PROGRAM HELPERS
# "/s" ends with exit code 0 on a key, a click of any of the three buttons, or the
# cursor moving more than 3 pixels (across plus down) from the first position it saw,
# where the cursor was when its window came (confirm_pointer makes sure of it). Smaller
# moves leave it running. A click leaves the cursor one pixel up and to the right, so
# that the system shows it again; a key leaves it where it was. Each run leaves no
# window behind. The input comes from the X server (xdotool) as a user's would.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
x0=500
y0=400

# start_saver: /s running, its window over the screen, its first cursor position
# (x0, y0).
start_saver() {
    start_full_screen $x0 $y0
    confirm_pointer $x0 $y0
    still_running || fail_ended "before any input"
}

# give INPUT: a key (key:NAME), a click (click:BUTTON) or a move of the pointer in one
# step (move:DX,DY from (x0, y0)).
give() {
    local kind=${1%%:*} what=${1#*:}
    case $kind in
        key) press_key "$E2E_WINDOW" "$what" || fail "xdotool could not press $what" ;;
        click) xdotool click "$what" ;;
        move) xdotool mousemove $((x0 + ${what%,*})) $((y0 + ${what#*,})) ;;
        *) fail "no such input: $1" ;;
    esac
}

# stays CASE: /s still runs, its window still shown, a second after the input; then a
# key ends it.
stays() {
    sleep 1
    still_running || fail_ended "$1: /s ended"
    window_shown "$E2E_WINDOW" || fail "$1: /s runs on without its window"
    echo "$1: still running after 1 s"
    give key:x
    ends_in_time "$1, then a key" "$(now_ms)"
}

# pointer_after CASE DX,DY: the pointer is at (x0 + DX, y0 + DY).
pointer_after() {
    local at want="$((x0 + ${2%,*})) $((y0 + ${2#*,}))"
    at=$(pointer_position)
    echo "$1: the pointer is at (${at/ /, }) afterwards"
    [ "$at" = "$want" ] || fail "$1: the pointer is at (${at/ /, }), not (${want/ /, })"
}

# Case name, input, ends or stays, where the pointer is afterwards (DX,DY from
# (x0, y0); nothing when it is where the input put it).
cases=(
    "key x:key:x:ends:0,0"
    "key Escape:key:Escape:ends:0,0"
    "left click:click:1:ends:1,-1"
    "middle click:click:2:ends:1,-1"
    "right click:click:3:ends:1,-1"
    "a move of 4 across:move:4,0:ends:"
    "a move of 4 up:move:0,-4:ends:"
    "a move of 2 across and 2 down:move:2,2:ends:"
    "a move of 2 back left and 2 down:move:-2,2:ends:"
    "a move of 2 across:move:2,0:stays:"
    "a move of 3 across:move:3,0:stays:"
    "a move of 3 back left:move:-3,0:stays:"
    "a move of 2 across and 1 down:move:2,1:stays:"
    "a move of 2 across and 1 up:move:2,-1:stays:"
    "a move of 3 down:move:0,3:stays:"
)

for entry in "${cases[@]}"; do
    IFS=: read -r name kind what outcome pointer <<<"$entry"
    check "$name: /s $outcome"
    start_saver
    give "$kind:$what"
    if [ "$outcome" = ends ]; then
        ends_in_time "$name" "$(now_ms)"
    else
        stays "$name"
    fi
    [ -n "$pointer" ] && pointer_after "$name" "$pointer"
    expect_windows "$name" "$E2E_BEFORE"
done

check "a drift of 1 pixel at a time is measured from the first position: the 4th step ends /s"
start_saver
for step in 1 2 3; do
    xdotool mousemove $((x0 + step)) $y0
    sleep 0.3
    still_running || fail_ended "drift: at step $step, $step pixels from the first position"
done
xdotool mousemove $((x0 + 4)) $y0
ends_in_time "drift, step 4" "$(now_ms)"
expect_windows "drift" "$E2E_BEFORE"
passed "/s ends with 0 on a key, a click and a move of more than 3 pixels, and only then"
