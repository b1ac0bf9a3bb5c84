#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# signals.sh DEPTH native PROGRAM HELPERS
# SIGTERM, SIGINT and SIGHUP end a running "/s" within a second by that very signal, as
# a process the signal killed (WIFSIGNALED, which the helper exit-status tells apart
# from an exit code of 128+N), once the program has cleaned up: its window goes with it
# and it writes nothing. And "--root" drawn into a host's window (XSCREENSAVER_WINDOW),
# ended by SIGTERM, leaves that window the colormap it had: at depth 8 the program gives
# it one of its own while it runs. Natively only: a signal is how a terminal, or a host
# such as XScreenSaver, ends the native program.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2

WATCHED_PID=

# The program, if a failure left it running: it is exit-status's child, not ours.
stop_watched() { [ -n "$WATCHED_PID" ] && kill -KILL "$WATCHED_PID" 2>/dev/null; }
E2E_CLEANUPS+=(stop_watched)

# start_watched ARGS...: the program started as start_program starts it, through
# exit-status; E2E_PID is the program itself, STATUS_FILE what exit-status writes and
# WATCHER_PID exit-status.
start_watched() {
    STATUS_FILE=$E2E_WORK/status$((E2E_RUNS + 1))
    : >"$STATUS_FILE"
    E2E_COMMAND=("$E2E_HELPERS/exit-status" "$STATUS_FILE" "$E2E_PROGRAM")
    start_program "$@"
    E2E_COMMAND=("$E2E_PROGRAM")
    WATCHER_PID=$E2E_PID
    await_line "$STATUS_FILE" '^pid [0-9]+$' 10 || fail "'$*': exit-status did not start it"
    E2E_PID=${LINE#pid } WATCHED_PID=${LINE#pid }
}

# ended_by CASE SIGNAL CUE_MS: the program ended by SIGNAL (a name) within
# E2E_END_LIMIT_MS of its cue, and wrote nothing to stderr.
ended_by() {
    local number took
    number=$(kill -l "$2")
    await_line "$STATUS_FILE" '^(signal|exit) [0-9]+$' 5 ||
        fail "$1: still running 5 s after SIG$2"
    took=$((LINE_MS - $3))
    echo "$1: ended $took ms after SIG$2: $LINE"
    [ "$LINE" = "signal $number" ] || fail "$1: $LINE, not ended by signal $number (SIG$2)"
    [ "$took" -le "$E2E_END_LIMIT_MS" ] || fail "$1: took $took ms to end, more than $E2E_END_LIMIT_MS"
    wait "$WATCHER_PID"
    WATCHED_PID=
    expect_quiet_errors "$1" "$E2E_ERR"
}

for signal in TERM INT HUP; do
    check "SIG$signal ends /s by SIG$signal and leaves no window"
    place_pointer 500 400
    start_watched /s
    find_screen_window 10
    sleep 0.3
    still_running || fail "SIG$signal: /s ended before the signal"
    kill -s "$signal" "$E2E_PID"
    ended_by "SIG$signal of /s" "$signal" "$(now_ms)"
    expect_windows "SIG$signal" "$E2E_BEFORE"
done

check "SIGTERM of --root in a host's window ends it by SIGTERM with the window's colormap as it was"
preview_host_start 60000 0 || fail "the preview host printed no id"
before=$(window_colormap "$AREA")
env_before=("${E2E_ENV[@]}")
E2E_ENV+=("XSCREENSAVER_WINDOW=$AREA")
start_watched --root
E2E_ENV=("${env_before[@]}")
drawn=
for _ in $(seq 10); do
    still_running || break
    [[ $(picture_changes "$AREA" 200) =~ changes\ [1-9] ]] && { drawn=yes; break; }
done
[ -n "$drawn" ] || fail "--root drew nothing in the host's window $AREA"
during=$(window_colormap "$AREA")
echo "the host's window $AREA: colormap $before before, $during while drawn into"
if [ "$E2E_DEPTH" = 8 ]; then
    [ "$during" != "$before" ] || fail "at depth 8 the host's window kept its colormap $before"
fi
kill -s TERM "$E2E_PID"
ended_by "SIGTERM of --root" TERM "$(now_ms)"
after=$(window_colormap "$AREA")
[ "$after" = "$before" ] || fail "the host's window has colormap $after after the run, $before before"
kill "$HOST_PID" 2>/dev/null
passed "SIGTERM, SIGINT and SIGHUP end the program by that signal, its window gone and the host's colormap back"
