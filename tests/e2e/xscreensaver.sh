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

for tool in xscreensaver xscreensaver-command; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (tools/setup-debian installs it)"
done
[ -n "${QUIBEL_X_SPARE_DISPLAY:-}" ] || fail "QUIBEL_X_SPARE_DISPLAY is not set (the tests run through CTest)"

home=$E2E_WORK/home
bin=$E2E_WORK/bin/quibel
log=$E2E_WORK/xscreensaver.log
SAVER_PID=

# The X server and XScreenSaver, whatever became of the test.
stop_xscreensaver() {
    if [ -n "$SAVER_PID" ] && kill -0 "$SAVER_PID" 2>/dev/null; then
        "${as_saver[@]}" xscreensaver-command -exit >/dev/null 2>&1
        display_await_end "$SAVER_PID" || kill -- -"$SAVER_PID" 2>/dev/null
    fi
    display_x_stop "$E2E_WORK/xvfb"
}
E2E_CLEANUPS+=(stop_xscreensaver)

# The user XScreenSaver runs as, and how a command runs as that user, in its home
# folder's settings, on this script's display.
export DISPLAY=$QUIBEL_X_SPARE_DISPLAY
if [ "$(id -u)" = 0 ]; then
    saver_user=nobody
    as_saver=(runuser -u "$saver_user" -- env -u XDG_CONFIG_HOME HOME="$home" DISPLAY="$DISPLAY")
else
    saver_user=$(id -un)
    as_saver=(env -u XDG_CONFIG_HOME HOME="$home" DISPLAY="$DISPLAY")
fi

# A copy of the program of this run's own, so that its processes are told apart from
# those of the run at the other depth, and where the user can run it wherever the
# build folder is.
mkdir -p "$home" "${bin%/*}"
cp "$E2E_PROGRAM" "$bin"
chmod 755 "$E2E_WORK" "${bin%/*}" "$bin"
cat >"$home/.xscreensaver" <<EOF
mode:		one
selected:	0
lock:		False
fade:		False
unfade:		False
splash:		False
dpmsEnabled:	False
timeout:	1:00:00
programs:	"Quibel" $bin --root \\n
EOF
[ "$saver_user" = nobody ] && chown -R nobody "$home"
"${as_saver[@]}" test -x "$bin" -a -w "$home" -a -r "$home/.xscreensaver" ||
    fail "$saver_user cannot run $bin or use $home (is ${TMPDIR:-/tmp} open to it?)"

check "an X server of depth $E2E_DEPTH on $DISPLAY that $saver_user can connect to"
display_x_open "$E2E_WORK/xvfb" "${QUIBEL_SCREEN:-$QUIBEL_DEFAULT_SCREEN}" "$E2E_DEPTH" ||
    fail "$DISPLAY_PROBLEM"
read -r E2E_SCREEN_W E2E_SCREEN_H < <(xdotool getdisplaygeometry)
"${as_saver[@]}" xdotool getdisplaygeometry >/dev/null 2>&1 || fail "$saver_user cannot connect to $DISPLAY"

check "XScreenSaver runs as $saver_user: $(xscreensaver --version 2>&1 | awk 'NR == 1 { print $1, $2 }')"
setsid "${as_saver[@]}" xscreensaver -no-splash -verbose </dev/null >"$log" 2>&1 &
SAVER_PID=$!
started_ms=$(now_ms)
until "${as_saver[@]}" xscreensaver-command -time >/dev/null 2>&1; do
    kill -0 "$SAVER_PID" 2>/dev/null || fail "XScreenSaver ended at once: $(tail -n 5 "$log" | tr '\n' '|')"
    [ $(($(now_ms) - started_ms)) -gt 10000 ] &&
        fail "XScreenSaver did not answer within 10 s: $(tail -n 5 "$log" | tr '\n' '|')"
    sleep 0.1
done
echo "XScreenSaver answered $(($(now_ms) - started_ms)) ms after its start"

# Processes of our copy of the program that still run, one "PID COMMAND" a line.
ours_running() {
    local pid
    for pid in $(pgrep -f "^$bin( |\$)"); do
        display_running "$pid" && echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done
}

# The display mode started by "-activate": its process, once there, in MODE_PID, and
# the window it draws into (the host's, from its environment) in CUBE_WINDOW.
cube_start() {
    local activated_ms
    activated_ms=$(now_ms)
    "${as_saver[@]}" xscreensaver-command -activate >/dev/null 2>&1 ||
        fail "xscreensaver-command -activate failed"
    limit_ms=$((activated_ms + 10000))
    MODE_PID=
    until [ -n "$MODE_PID" ]; do
        MODE_PID=$(ours_running | awk 'NR == 1 { print $1 }')
        [ "$(now_ms)" -gt "$limit_ms" ] &&
            fail "no process of $bin within 10 s of -activate: $(tail -n 5 "$log" | tr '\n' '|')"
        sleep 0.05
    done
    local command
    command=$(tr '\0' ' ' <"/proc/$MODE_PID/cmdline")
    CUBE_WINDOW=$(tr '\0' '\n' <"/proc/$MODE_PID/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
    echo "XScreenSaver started '$command' $(($(now_ms) - activated_ms)) ms after -activate," \
        "into window $CUBE_WINDOW"
    [ "${command% }" = "$bin --root" ] || fail "XScreenSaver runs '$command', not '$bin --root'"
    [ -n "$CUBE_WINDOW" ] || fail "the display mode has no XSCREENSAVER_WINDOW"
    local geometry
    geometry=$(window_geometry "$CUBE_WINDOW")
    geometry=${geometry%%+*}
    [ "$geometry" = "${E2E_SCREEN_W}x$E2E_SCREEN_H" ] ||
        fail "XScreenSaver's window $CUBE_WINDOW is $geometry, not the screen"
    sleep 0.5
}

# "-deactivate": XScreenSaver kills the display mode (its log says "killing pid N"),
# which then ends within 2 s. XScreenSaver itself may take seconds to get there on a
# busy machine, so its part has a bound of its own (10 s); how long each took is printed.
cube_stop() {
    local deactivated_ms left
    deactivated_ms=$(now_ms)
    "${as_saver[@]}" xscreensaver-command -deactivate >/dev/null 2>&1 ||
        fail "xscreensaver-command -deactivate failed"
    await_line "$log" "killing pid $MODE_PID " 10 ||
        fail "XScreenSaver did not kill pid $MODE_PID within 10 s of -deactivate:" \
            "$(tail -n 5 "$log" | tr '\n' '|')"
    echo "XScreenSaver killed the display mode $((LINE_MS - deactivated_ms)) ms after -deactivate"
    while left=$(ours_running) && [ -n "$left" ]; do
        [ $(($(now_ms) - LINE_MS)) -gt 2000 ] &&
            fail "still running 2 s after XScreenSaver killed it: $(tr '\n' ' ' <<<"$left")"
        sleep 0.01
    done
    echo "the display mode ended $(($(now_ms) - LINE_MS)) ms after that"
}

# await_new_mode OLD_PID: MODE_PID, the display mode's process once one other than
# OLD_PID runs (within 10 s).
await_new_mode() {
    local limit_ms=$(($(now_ms) + 10000))
    MODE_PID=
    until [ -n "$MODE_PID" ] && [ "$MODE_PID" != "$1" ]; do
        MODE_PID=$(ours_running | awk 'NR == 1 { print $1 }')
        [ "$(now_ms)" -gt "$limit_ms" ] && fail "no new process of $bin within 10 s of -cycle"
        sleep 0.05
    done
}

expect_cube_moving_and_turning

check "-cycle: XScreenSaver ends the display mode with SIGTERM, which its log calls a normal end"
old_pid=$MODE_PID
"${as_saver[@]}" xscreensaver-command -cycle >/dev/null 2>&1 || fail "xscreensaver-command -cycle failed"
await_line "$log" "child pid $old_pid .*(exited|terminated|crashed)" 10 ||
    fail "XScreenSaver's log says nothing of how pid $old_pid ended: $(tail -n 5 "$log" | tr '\n' '|')"
echo "XScreenSaver's log: $LINE"
[[ $LINE == *"exited normally with SIGTERM"* ]] ||
    fail "XScreenSaver's log says the display mode did not end by its SIGTERM: $LINE"
await_new_mode "$old_pid"

check "-deactivate ends the display mode"
cube_stop
check "XScreenSaver ends on -exit, and no process of $bin is left"
exit_ms=$(now_ms)
"${as_saver[@]}" xscreensaver-command -exit >/dev/null 2>&1 || fail "xscreensaver-command -exit failed"
display_await_end "$SAVER_PID" || fail "XScreenSaver still runs 5 s after -exit"
echo "XScreenSaver ended $(($(now_ms) - exit_ms)) ms after -exit"
wait "$SAVER_PID" 2>/dev/null
SAVER_PID=
left=$(ours_running)
[ -z "$left" ] || fail "left running: $(tr '\n' ' ' <<<"$left")"
zombies=$(pgrep -a -f "^$bin( |\$)")
[ -z "$zombies" ] && echo "no process of $bin is left" ||
    echo "no process of $bin runs; ended, not yet collected by their new parent: $zombies"

check "the program wrote nothing to XScreenSaver's log: no message, no sanitizer report"
reports=$(grep -E 'Sanitizer|runtime error:|^quibel:' "$log")
[ -z "$reports" ] || fail "in XScreenSaver's log: $(head -n 5 <<<"$reports" | tr '\n' '|')"
passed "XScreenSaver runs quibel --root as its display mode: the cube shows, and -deactivate ends it"
