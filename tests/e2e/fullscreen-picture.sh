#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# fullscreen-picture.sh DEPTH BUILD PROGRAM HELPERS
# "/s" maps an override-redirect window of the screen's depth over the whole screen and
# shows one cube on black in it, moving and turning (tests/lib/pictures.sh). At depth 8
# the window has a colormap of its own that holds the art's colours, which the pictures
# are read through; the root's colormap shows other colours (counted for the record).
# A key ends it with exit code 0, and no window is left.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/pictures.sh"

cube_start() {
    start_full_screen 500 400
    CUBE_WINDOW=$E2E_WINDOW
}

cube_stop() {
    still_running || fail "/s ended by itself while the pictures were taken"
    press_key "$E2E_WINDOW" x || fail "xdotool could not press x in window $E2E_WINDOW"
    ends_in_time "a key" "$(now_ms)"
}

expect_cube_moving_and_turning

check "the window over the screen is override-redirect, of depth $E2E_DEPTH"
info=$(xwininfo -id "$E2E_WINDOW")
echo "window $E2E_WINDOW: $(grep -E 'Width|Height|Depth|Map State|Override|Colormap' <<<"$info" | sed 's/^ *//' | tr -s ' ' | tr '\n' ' ')"
grep -q 'Override Redirect State: yes' <<<"$info" || fail "window $E2E_WINDOW is not override-redirect"
grep -q "Depth: $E2E_DEPTH\$" <<<"$info" || fail "window $E2E_WINDOW: $(grep Depth <<<"$info")"
if [ "$E2E_DEPTH" = 8 ]; then
    check "at depth 8 the window has a colormap of its own"
    own=$(window_colormap "$E2E_WINDOW")
    root=$(root_colormap)
    [ "$own" != "$root" ] || fail "the window uses the root's colormap ($root)"
    xwd -root -silent | convert xwd:- "$E2E_WORK/root.png" || fail "could not take a picture of the root"
    echo "for the record: through the root's colormap ($root) the screen shows" \
        "$(convert "$E2E_WORK/root.png" -format %k info:) colours; through the window's ($own)" \
        "the last picture showed $((IMG_COLOURS + 1))"
fi

check "a key ends /s with exit code 0 and leaves no window"
cube_stop
expect_windows "/s ended by a key" "$E2E_BEFORE"
passed "/s covers the screen with black and one cube moving and turning on it"
