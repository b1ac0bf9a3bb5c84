#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# settings-preview.sh DEPTH native PROGRAM HELPERS
# XScreenSaver's own settings window with the program selected runs it with
# "--window-id ID" into its preview pane, a window whose visual need not be the
# screen's default one: the pane shows the cube, in the art's colours, moving. The
# settings window made larger, the pane grows, and the cube reaches the new part of it.
# Pictures of the settings window and the pane are kept (keep_picture).
# On an X server of this script's own (the spare display of the depth), with no window
# manager and no session bus; XScreenSaver's daemon runs, as the settings window asks
# for it otherwise.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/pictures.sh"
. "$(dirname "$0")/../../tools/lib/xvfb.sh"
. "$(dirname "$0")/../lib/xscreensaver-user.sh"

command -v xscreensaver-settings >/dev/null ||
    skip "xscreensaver-settings is not installed (tools/setup-debian installs xscreensaver)"
[ -n "${QUIBEL_X_SPARE_DISPLAY:-}" ] || fail "QUIBEL_X_SPARE_DISPLAY is not set (the tests run through CTest)"

# A screen that holds the settings window before and after it is made larger.
screen=1920x1200
larger=(1800 1150)
# The preview's cube: a small one, drawn fast so that it crosses the pane in seconds.
preview_colours=10
preview_area=100
settings_log=$E2E_WORK/settings.log
SETTINGS_PID=

# settings_stop: the settings window's process group ended, and its preview with it.
settings_stop() {
    if [ -n "$SETTINGS_PID" ] && kill -0 "$SETTINGS_PID" 2>/dev/null; then
        kill -- -"$SETTINGS_PID" 2>/dev/null
        display_await_end "$SETTINGS_PID"
    fi
    local pid
    for pid in $(ours_running | awk '{ print $1 }'); do
        kill "$pid" 2>/dev/null
        display_await_end "$pid"
    done
}

stop_all() {
    settings_stop
    saver_stop
    display_x_stop "$E2E_WORK/xvfb"
}
E2E_CLEANUPS+=(stop_all)

export DISPLAY=$QUIBEL_X_SPARE_DISPLAY
saver_user_on "$DISPLAY"
saver_settings "--speed 1"
check "an X server of depth $E2E_DEPTH, $screen, on $DISPLAY"
display_x_open "$E2E_WORK/xvfb" "$screen" "$E2E_DEPTH" || fail "$DISPLAY_PROBLEM"
"${SAVER_AS[@]}" xdotool getdisplaygeometry >/dev/null 2>&1 || fail "$SAVER_USER cannot connect to $DISPLAY"
saver_start

# The settings window, its process and the one preview it starts: SETTINGS_WINDOW (the
# top-level window, the largest one titled after it), PANE (the id the program was
# given).
settings_start() {
    check "xscreensaver-settings runs the program into its preview pane with --window-id"
    setsid "${SAVER_AS[@]}" xscreensaver-settings </dev/null >"$settings_log" 2>&1 &
    SETTINGS_PID=$!
    local limit_ms=$(($(now_ms) + 15000)) running=
    until [ -n "$running" ]; do
        kill -0 "$SETTINGS_PID" 2>/dev/null ||
            fail "xscreensaver-settings ended: $(tail -n 5 "$settings_log" | tr '\n' '|')"
        [ "$(now_ms)" -gt "$limit_ms" ] &&
            fail "no process of $SAVER_BIN within 15 s: $(tail -n 5 "$settings_log" | tr '\n' '|')"
        sleep 0.1
        running=$(ours_running)
    done
    echo "the preview: $running"
    PANE=$(sed -n 's/.* --window-id \(0x[0-9a-fA-F]*\).*/\1/p' <<<"$running")
    [ -n "$PANE" ] || fail "the preview was not given --window-id: '$running'"
    SETTINGS_WINDOW=$(xdotool search --name '^XScreenSaver: ' 2>/dev/null | while read -r id; do
        echo "$(xwininfo -id "$id" | awk '/^ *Width/ { w = $2 } /^ *Height/ { h = $2 } END { print w * h }') $id"
    done | sort -n | awk 'END { print $2 }')
    [ -n "$SETTINGS_WINDOW" ] || fail "no window of xscreensaver-settings"
    echo "the settings window $SETTINGS_WINDOW is $(window_geometry "$SETTINGS_WINDOW")," \
        "its pane $PANE $(window_geometry "$PANE"), of visual $(window_fact "$PANE" Visual)" \
        "($(window_fact "$PANE" 'Visual Class')); the root's visual: $(window_fact "$E2E_ROOT" Visual)"
}

# pane_picture NAME: $E2E_WORK/NAME.png, of what the program shows in the pane: its
# window in the pane, through that window's own colormap, or the pane itself while it
# has none; measured (picture_facts) and said, with the window and its size.
pane_picture() {
    local child window=$PANE
    child=$(preview_child "$PANE")
    [ -n "$child" ] && window=${child%% *}
    PICTURE=$E2E_WORK/$1.png
    take_picture "$window" "$PICTURE"
    read -r PICTURE_W PICTURE_H < <(identify -format '%w %h' "$PICTURE")
    picture_facts "$PICTURE"
    say_picture "$1 (window $window, ${PICTURE_W}x$PICTURE_H, in the pane $(window_geometry "$PANE"))"
}

# settings_window_picture NAME: the settings window as it shows, each window through
# its own colormap, kept.
settings_window_picture() {
    import -window "$SETTINGS_WINDOW" -descend "$E2E_WORK/$1.png" 2>/dev/null ||
        fail "could not take a picture of the settings window $SETTINGS_WINDOW"
    keep_picture "$E2E_WORK/$1.png"
}

# The art in the pane: enough of its colours and pixels.
shows_art() { [ "$IMG_COLOURS" -ge "$preview_colours" ] && [ "$IMG_AREA" -ge "$preview_area" ]; }

# lit_beyond W H: non-black pixels of PICTURE right of W or below H.
lit_beyond() {
    convert "$PICTURE" -fill black -draw "rectangle 0,0 $(($1 - 1)),$(($2 - 1))" \
        -fill white +opaque black -format '%[fx:int(mean * w * h + 0.5)]' info:
}

# await_art SECONDS NAME TEST: pictures NAME-1, NAME-2, ... until one passes TEST (a
# command) or the time is over; 1 then.
await_art() {
    local limit_ms=$(($(now_ms) + $1 * 1000)) try=0
    while true; do
        try=$((try + 1))
        pane_picture "$2-$try"
        "$3" && return 0
        [ "$(now_ms)" -gt "$limit_ms" ] && return 1
        sleep 0.2
    done
}

# A start whose cube stands still (its velocity drawn as 0, 0, one start in 9) can
# show neither a move nor the new part of the pane: the settings window starts anew.
# Turning in place moves the centre of the cube's pixels by a pixel or two; a step a
# tick moves it tens of pixels a second.
starts=3
moved_min=6
for start in $(seq "$starts"); do
    settings_start
    check "the pane shows the art: at least $preview_colours colours besides black, $preview_area pixels of it, nothing white"
    await_art 5 settings-pane shows_art || {
        settings_window_picture settings-window-failed
        fail "the pane shows no art within 5 s: $IMG_COLOURS colours besides black, $IMG_AREA pixels (the pane's visual: $(window_fact "$PANE" Visual), the root's: $(window_fact "$E2E_ROOT" Visual))"
    }
    [ "$IMG_WHITE" -eq 0 ] || fail "$IMG_WHITE white pixels in the pane: the frames' background shows"
    first=$PICTURE first_cx=$IMG_CX first_cy=$IMG_CY
    settings_window_picture settings-window
    keep_picture "$first"

    check "the cube moves: a picture 1 s later differs, with the cube's centre $moved_min or more pixels away"
    sleep 1
    # A cube going out over an edge shows too little of itself for a while.
    await_art 3 settings-moved shows_art ||
        fail "the pictures after the first show no art: $IMG_COLOURS colours, $IMG_AREA pixels"
    dx=$((IMG_CX - first_cx)) dy=$((IMG_CY - first_cy))
    moved=$((${dx#-} + ${dy#-}))
    differing=$(pixels_differing "$first" "$PICTURE")
    echo "the cube's centre went $moved pixels (|dx| + |dy|); $differing pixels differ"
    [ "$differing" = 0 ] && fail "the pane shows the same picture 1 s later"
    [ "$moved" -ge "$moved_min" ] && break
    [ "$start" = "$starts" ] && fail "in $starts starts the cube turned but never moved"
    echo "the cube turns in place (its velocity is 0, 0): the settings window starts anew"
    settings_stop
done

read -r old_w old_h < <(window_geometry "$PANE" | sed 's/x/ /; s/+.*//')
check "the settings window made ${larger[0]}x${larger[1]}: the pane grows beyond ${old_w}x$old_h"
xdotool windowsize "$SETTINGS_WINDOW" "${larger[@]}" || fail "xdotool could not resize $SETTINGS_WINDOW"
limit_ms=$(($(now_ms) + 5000))
until read -r pane_w pane_h < <(window_geometry "$PANE" | sed 's/x/ /; s/+.*//') &&
    [ "$pane_w" -gt "$old_w" ] && [ "$pane_h" -gt "$old_h" ]; do
    [ "$(now_ms)" -gt "$limit_ms" ] && fail "the pane is still ${pane_w}x$pane_h 5 s after the resize"
    sleep 0.05
done
echo "the pane is now ${pane_w}x$pane_h"
settings_window_picture settings-window-larger

check "the cube reaches the new part of the pane (right of $old_w or below $old_h) within 25 s"
reaches_new_part() {
    [ "$PICTURE_W" -gt "$old_w" ] || [ "$PICTURE_H" -gt "$old_h" ] || return 1
    shows_art && LIT=$(lit_beyond "$old_w" "$old_h") && [ "$LIT" -gt 0 ]
}
if ! await_art 25 settings-larger reaches_new_part; then
    settings_window_picture settings-window-larger-failed
    fail "no art beyond ${old_w}x$old_h in 25 s: the program's picture is ${PICTURE_W}x$PICTURE_H" \
        "in a ${pane_w}x$pane_h pane, $IMG_AREA pixels of art within $IMG_BOX"
fi
echo "$LIT pixels of art beyond ${old_w}x$old_h"
keep_picture "$PICTURE"
[ "$IMG_WHITE" -eq 0 ] || fail "$IMG_WHITE white pixels in the pane: the frames' background shows"

expect_quiet_log "$settings_log"
passed "the settings window's preview shows the cube moving, and follows the pane as it grows"
