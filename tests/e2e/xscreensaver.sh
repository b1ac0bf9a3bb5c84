#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# xscreensaver.sh DEPTH native PROGRAM HELPERS
# The program as the one display mode of XScreenSaver itself: "xscreensaver-command
# -activate" starts it with --root in the host's window, which then shows the cube
# moving and turning (tests/lib/pictures.sh); "-cycle" ends it with SIGTERM, which
# XScreenSaver's log calls a normal end, and starts it anew; "-deactivate" ends it, and
# no process of it is left. XScreenSaver runs on an X server of this script's own (the spare display of
# the depth), as an unprivileged user when the tests run as root: as root it starts no
# display mode. Skipped when XScreenSaver is not installed. Natively only: XScreenSaver
# runs X programs.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/pictures.sh"
. "$(dirname "$0")/../../tools/lib/xvfb.sh"
. "$(dirname "$0")/../lib/xscreensaver-user.sh"

[ -n "${QUIBEL_X_SPARE_DISPLAY:-}" ] || fail "QUIBEL_X_SPARE_DISPLAY is not set (the tests run through CTest)"

# The X server and XScreenSaver, whatever became of the test.
stop_xscreensaver() {
    saver_stop
    display_x_stop "$E2E_WORK/xvfb"
}
E2E_CLEANUPS+=(stop_xscreensaver)

export DISPLAY=$QUIBEL_X_SPARE_DISPLAY
saver_user_on "$DISPLAY"
saver_settings ""

check "an X server of depth $E2E_DEPTH on $DISPLAY that $SAVER_USER can connect to"
display_x_open "$E2E_WORK/xvfb" "${QUIBEL_SCREEN:-$QUIBEL_DEFAULT_SCREEN}" "$E2E_DEPTH" ||
    fail "$DISPLAY_PROBLEM"
read -r E2E_SCREEN_W E2E_SCREEN_H < <(xdotool getdisplaygeometry)
"${SAVER_AS[@]}" xdotool getdisplaygeometry >/dev/null 2>&1 || fail "$SAVER_USER cannot connect to $DISPLAY"

saver_start

# The display mode started by "-activate", in XScreenSaver's window over the screen:
# CUBE_WINDOW.
cube_start() {
    saver_activate 1
    CUBE_WINDOW=${MODE_WINDOWS[0]}
    local geometry
    geometry=$(window_geometry "$CUBE_WINDOW")
    geometry=${geometry%%+*}
    [ "$geometry" = "${E2E_SCREEN_W}x$E2E_SCREEN_H" ] ||
        fail "XScreenSaver's window $CUBE_WINDOW is $geometry, not the screen"
    sleep 0.5
}

cube_stop() { saver_deactivate; }

# await_new_mode OLD_PID: MODE_PIDS, the display mode's process once one other than
# OLD_PID runs (within 10 s).
await_new_mode() {
    local limit_ms=$(($(now_ms) + 10000)) pid=
    until [ -n "$pid" ] && [ "$pid" != "$1" ]; do
        pid=$(ours_running | awk 'NR == 1 { print $1 }')
        [ "$(now_ms)" -gt "$limit_ms" ] && fail "no new process of $SAVER_BIN within 10 s of -cycle"
        sleep 0.05
    done
    MODE_PIDS=("$pid")
}

expect_cube_moving_and_turning

check "-cycle: XScreenSaver ends the display mode with SIGTERM, which its log calls a normal end"
old_pid=${MODE_PIDS[0]}
"${SAVER_AS[@]}" xscreensaver-command -cycle >/dev/null 2>&1 || fail "xscreensaver-command -cycle failed"
await_line "$SAVER_LOG" "child pid $old_pid .*(exited|terminated|crashed)" 10 ||
    fail "XScreenSaver's log says nothing of how pid $old_pid ended: $(tail -n 5 "$SAVER_LOG" | tr '\n' '|')"
echo "XScreenSaver's log: $LINE"
[[ $LINE == *"exited normally with SIGTERM"* ]] ||
    fail "XScreenSaver's log says the display mode did not end by its SIGTERM: $LINE"
await_new_mode "$old_pid"

check "-deactivate ends the display mode"
cube_stop
check "XScreenSaver ends on -exit, and no process of $SAVER_BIN is left"
saver_exit
left=$(ours_running)
[ -z "$left" ] || fail "left running: $(tr '\n' ' ' <<<"$left")"
zombies=$(pgrep -a -f "^$SAVER_BIN( |\$)")
[ -z "$zombies" ] && echo "no process of $SAVER_BIN is left" ||
    echo "no process of $SAVER_BIN runs; ended, not yet collected by their new parent: $zombies"

expect_quiet_log "$SAVER_LOG"
passed "XScreenSaver runs quibel --root as its display mode: the cube shows, and -deactivate ends it"
