# shellcheck shell=bash
# shellcheck disable=SC2034 # the scripts that source this file read what it sets
# Sourced after harness.sh by the scripts that run the real XScreenSaver with the
# program as its one display mode: XScreenSaver and its settings run as an unprivileged
# user when the tests run as root (as root it starts no display mode), with a home of
# their own and a copy of the program that this run alone starts, so that its processes
# are told apart from those of the run at the other depth. Skipped when XScreenSaver is
# not installed.
#   saver_user_on DISPLAY        SAVER_AS: how a command runs as that user on DISPLAY
#   saver_settings OPTIONS       the home's ~/.xscreensaver: the copy with --root OPTIONS
#   saver_start                  the daemon, once it answers; ended at exit
#   saver_exit                   the daemon ended through -exit
#   ours_running                 the copy's processes that still run

for tool in xscreensaver xscreensaver-command; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (tools/setup-debian installs it)"
done

SAVER_HOME=$E2E_WORK/home
SAVER_BIN=$E2E_WORK/bin/quibel
SAVER_LOG=$E2E_WORK/xscreensaver.log
SAVER_PID=
SAVER_AS=()

saver_user_on() {
    if [ "$(id -u)" = 0 ]; then
        SAVER_USER=nobody
        SAVER_AS=(runuser -u "$SAVER_USER" -- env -u XDG_CONFIG_HOME HOME="$SAVER_HOME" DISPLAY="$1")
    else
        SAVER_USER=$(id -un)
        SAVER_AS=(env -u XDG_CONFIG_HOME HOME="$SAVER_HOME" DISPLAY="$1")
    fi
}

# saver_settings OPTIONS: the program's copy as the one display mode, selected
# (mode "one", "selected" its index), with nothing that would lock, fade or blank.
saver_settings() {
    mkdir -p "$SAVER_HOME" "${SAVER_BIN%/*}"
    cp "$E2E_PROGRAM" "$SAVER_BIN"
    chmod 755 "$E2E_WORK" "${SAVER_BIN%/*}" "$SAVER_BIN"
    cat >"$SAVER_HOME/.xscreensaver" <<EOF
mode:		one
selected:	0
lock:		False
fade:		False
unfade:		False
splash:		False
dpmsEnabled:	False
timeout:	1:00:00
programs:	"Quibel" $SAVER_BIN --root${1:+ $1} \\n
EOF
    [ "$SAVER_USER" = nobody ] && chown -R nobody "$SAVER_HOME"
    "${SAVER_AS[@]}" test -x "$SAVER_BIN" -a -w "$SAVER_HOME" -a -r "$SAVER_HOME/.xscreensaver" ||
        fail "$SAVER_USER cannot run $SAVER_BIN or use $SAVER_HOME (is ${TMPDIR:-/tmp} open to it?)"
}

# The daemon, whatever became of the test.
saver_stop() {
    if [ -n "$SAVER_PID" ] && kill -0 "$SAVER_PID" 2>/dev/null; then
        "${SAVER_AS[@]}" xscreensaver-command -exit >/dev/null 2>&1
        display_await_end "$SAVER_PID" || kill -- -"$SAVER_PID" 2>/dev/null
    fi
}

saver_start() {
    check "XScreenSaver runs as $SAVER_USER: $(xscreensaver --version 2>&1 | awk 'NR == 1 { print $1, $2 }')"
    setsid "${SAVER_AS[@]}" xscreensaver -no-splash -verbose </dev/null >"$SAVER_LOG" 2>&1 &
    SAVER_PID=$!
    local started_ms
    started_ms=$(now_ms)
    until "${SAVER_AS[@]}" xscreensaver-command -time >/dev/null 2>&1; do
        kill -0 "$SAVER_PID" 2>/dev/null || fail "XScreenSaver ended at once: $(tail -n 5 "$SAVER_LOG" | tr '\n' '|')"
        [ $(($(now_ms) - started_ms)) -gt 10000 ] &&
            fail "XScreenSaver did not answer within 10 s: $(tail -n 5 "$SAVER_LOG" | tr '\n' '|')"
        sleep 0.1
    done
    echo "XScreenSaver answered $(($(now_ms) - started_ms)) ms after its start"
}

saver_exit() {
    local exit_ms
    exit_ms=$(now_ms)
    "${SAVER_AS[@]}" xscreensaver-command -exit >/dev/null 2>&1 || fail "xscreensaver-command -exit failed"
    display_await_end "$SAVER_PID" || fail "XScreenSaver still runs 5 s after -exit"
    echo "XScreenSaver ended $(($(now_ms) - exit_ms)) ms after -exit"
    wait "$SAVER_PID" 2>/dev/null
    SAVER_PID=
}

# Processes of the copy that still run, one "PID COMMAND" a line.
ours_running() {
    local pid
    for pid in $(pgrep -f "^$SAVER_BIN( |\$)"); do
        display_running "$pid" && echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    done
}

# expect_quiet_log: the program wrote nothing to XScreenSaver's log, where its stderr
# goes: no message, no sanitizer report.
expect_quiet_log() {
    check "the program wrote nothing to XScreenSaver's log: no message, no sanitizer report"
    local reports
    reports=$(grep -E 'Sanitizer|runtime error:|^quibel:' "$1")
    [ -z "$reports" ] || fail "in $(basename "$1"): $(head -n 5 <<<"$reports" | tr '\n' '|')"
}

# saver_activate COUNT: "-activate", then COUNT processes of the copy (one a monitor),
# each "--root" into a window of XScreenSaver's (XSCREENSAVER_WINDOW in its
# environment): MODE_PIDS and MODE_WINDOWS, in the same order, sorted by window.
saver_activate() {
    local activated_ms limit_ms running
    activated_ms=$(now_ms)
    limit_ms=$((activated_ms + 10000))
    "${SAVER_AS[@]}" xscreensaver-command -activate >/dev/null 2>&1 ||
        fail "xscreensaver-command -activate failed"
    until running=$(ours_running) && [ "$(grep -c . <<<"$running")" -ge "$1" ]; do
        [ "$(now_ms)" -gt "$limit_ms" ] &&
            fail "not $1 process(es) of $SAVER_BIN within 10 s of -activate (running:" \
                "'$(tr '\n' ' ' <<<"$running")'): $(tail -n 5 "$SAVER_LOG" | tr '\n' '|')"
        sleep 0.05
    done
    sleep 0.2
    running=$(ours_running)
    [ "$(grep -c . <<<"$running")" = "$1" ] || fail "not $1 but these run: $(tr '\n' ' ' <<<"$running")"
    MODE_PIDS=() MODE_WINDOWS=()
    local pid command window
    while read -r pid window; do
        MODE_PIDS+=("$pid") MODE_WINDOWS+=("$window")
        command=$(tr '\0' ' ' <"/proc/$pid/cmdline")
        echo "XScreenSaver started '$command' (pid $pid) $(($(now_ms) - activated_ms)) ms" \
            "after -activate, into window $window"
        [ "${command% }" = "$SAVER_BIN --root" ] || fail "XScreenSaver runs '$command', not '$SAVER_BIN --root'"
        [ -n "$window" ] || fail "pid $pid has no XSCREENSAVER_WINDOW"
    done < <(while read -r pid _; do
        echo "$pid $(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')"
    done <<<"$running" | sort -k 2)
}

# saver_deactivate: "-deactivate": XScreenSaver kills each display mode (its log says
# "killing pid N"), which then ends within 2 s. XScreenSaver itself may take seconds to
# get there on a busy machine, so its part has a bound of its own (10 s); how long each
# took is printed.
saver_deactivate() {
    local deactivated_ms killed_ms=0 pid left
    deactivated_ms=$(now_ms)
    "${SAVER_AS[@]}" xscreensaver-command -deactivate >/dev/null 2>&1 ||
        fail "xscreensaver-command -deactivate failed"
    for pid in "${MODE_PIDS[@]}"; do
        await_line "$SAVER_LOG" "killing pid $pid " 10 ||
            fail "XScreenSaver did not kill pid $pid within 10 s of -deactivate:" \
                "$(tail -n 5 "$SAVER_LOG" | tr '\n' '|')"
        [ "$LINE_MS" -gt "$killed_ms" ] && killed_ms=$LINE_MS
    done
    echo "XScreenSaver killed ${#MODE_PIDS[@]} display mode(s) $((killed_ms - deactivated_ms)) ms after -deactivate"
    while left=$(ours_running) && [ -n "$left" ]; do
        [ $(($(now_ms) - killed_ms)) -gt 2000 ] &&
            fail "still running 2 s after XScreenSaver killed it: $(tr '\n' ' ' <<<"$left")"
        sleep 0.01
    done
    echo "the display mode(s) ended $(($(now_ms) - killed_ms)) ms after that"
}
