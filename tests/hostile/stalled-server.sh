#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# stalled-server.sh DEPTH native PROGRAM HELPERS
# The native program against an X server that does not answer, each case on the spare
# display: a socket that takes the connection and never answers (the program gives up
# after 10 s with exit 1 and one line; an ending signal meanwhile ends it by that
# signal at once), and a private server, stopped with SIGSTOP or grabbed by another
# client (x-grab-server), while the program shows itself: SIGTERM, SIGINT or SIGHUP
# then ends it by that signal within a second. Prints a table; fails when any case
# differs. Natively only: under Wine the X server is Wine's, not the program's.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/table.sh"
. "$(dirname "$0")/../lib/private-server.sh"
. "$(dirname "$0")/../lib/watched.sh"

connect_limit_ms=10000
# How much later than the connect limit the program may give up.
connect_slack_ms=1500
SHARED_DISPLAY=$DISPLAY
SILENT_PID=
SILENT_SOCKET=

row_format='%-36s %-7s %-10s %6s  %-8s %s'

# silent_socket_start: a listener on the spare display's socket that never accepts nor
# answers. A socket left there by a server that was killed is taken over; one that a
# server still listens on is not.
silent_socket_start() {
    local number=${QUIBEL_X_SPARE_DISPLAY#:}
    SILENT_SOCKET=/tmp/.X11-unix/X$number
    python3 -c '
import os, socket, sys, time
path = sys.argv[1]
if os.path.exists(path):
    probe = socket.socket(socket.AF_UNIX)
    try:
        probe.connect(path)
        print("in use", flush=True)
        sys.exit(1)
    except ConnectionRefusedError:
        os.unlink(path)
listener = socket.socket(socket.AF_UNIX)
listener.bind(path)
listener.listen(8)
print("listening", flush=True)
time.sleep(600)' "$SILENT_SOCKET" >"$E2E_WORK/silent.out" &
    SILENT_PID=$!
    track "$SILENT_PID"
    await_line "$E2E_WORK/silent.out" '^(listening|in use)$' 5 || fail "the silent socket did not start"
    [ "$LINE" = listening ] || fail "$SILENT_SOCKET: a server listens there: the spare display is in use"
}

silent_socket_stop() {
    [ -n "$SILENT_PID" ] && kill "$SILENT_PID" 2>/dev/null && wait "$SILENT_PID" 2>/dev/null
    [ -n "$SILENT_SOCKET" ] && rm -f "$SILENT_SOCKET"
    SILENT_PID='' SILENT_SOCKET=''
}
E2E_CLEANUPS+=(silent_socket_stop)

# shown_first PID: waits up to 10 s for the program's window on the private server.
shown_first() {
    local limit_ms=$(($(now_ms) + 10000))
    while kill -0 "$1" 2>/dev/null && [ "$(now_ms)" -le "$limit_ms" ]; do
        [ -n "$(windows_in | head -n 1)" ] && return 0
        sleep 0.02
    done
    return 1
}

# stall_server HOW: the private server made to stop answering: stopped (SIGSTOP) or
# grabbed by another client (GRAB_PID).
stall_server() {
    GRAB_PID=
    case $1 in
        stopped) kill -STOP "$PRIVATE_PID" ;;
        grabbed)
            "$E2E_HELPERS/x-grab-server" >"$E2E_WORK/grab.out" 2>&1 &
            GRAB_PID=$!
            track "$GRAB_PID"
            await_line "$E2E_WORK/grab.out" '^grabbed$' 5 ||
                problem "the other client did not grab the server: $(head -c 200 "$E2E_WORK/grab.out")"
            ;;
    esac
}

unstall_server() {
    case $1 in
        stopped) kill -CONT "$PRIVATE_PID" ;;
        grabbed) [ -n "$GRAB_PID" ] && kill "$GRAB_PID" 2>/dev/null && wait "$GRAB_PID" 2>/dev/null ;;
    esac
}

# ended_row NAME SIGNAL CUE_MS WANT LIMIT_MS MESSAGE: how the program ended (STATUS_FILE),
# against WANT ("signal N", "exit N") no later than LIMIT_MS after the cue, and its
# stderr against MESSAGE (a pattern of its one line; empty: nothing on stderr); a row,
# and ROW_TOOK the ms it took.
ended_row() {
    local name=$1 signal=$2 cue_ms=$3 want=$4 limit_ms=$5 message=$6 failures=$E2E_FAILURES
    local how=running took=-
    if await_line "$STATUS_FILE" '^(signal|exit) [0-9]+$' $((limit_ms / 1000 + 5)); then
        how=$LINE took=$((LINE_MS - cue_ms))
        wait "$WATCHER_PID"
    fi
    if [ "$how" = running ]; then
        stop_watched
        wait "$WATCHER_PID" 2>/dev/null
    fi
    WATCHED_PID=
    [ "$how" = "$want" ] || problem "$name: $how, want $want"
    [ "$took" != - ] && [ "$took" -gt "$limit_ms" ] &&
        problem "$name: ended $took ms after the cue, want at most $limit_ms"
    if [ -z "$message" ]; then
        [ -s "$E2E_ERR" ] && problem "$name: wrote to stderr: $(head -c 300 "$E2E_ERR" | tr '\n' '|')"
    else
        { [ "$(lines_of "$E2E_ERR")" = 1 ] && grep -Eq "$message" "$E2E_ERR"; } ||
            problem "$name: want one line matching '$message' on stderr, got: $(head -c 300 "$E2E_ERR")"
    fi
    ROW_TOOK=$took
    verdict_row "$failures" "$name" "${signal:--}" "$how" "$took"
}

# silent_row NAME SIGNAL: /s on the silent socket; with SIGNAL, that signal 1 s after
# the start (it must end the program by it at once), else the program gives up by itself.
silent_row() {
    local name=$1 signal=$2
    silent_socket_start
    # The program's display only: the script's own X clients stay on the shared one.
    local env_before=("${E2E_ENV[@]}")
    E2E_ENV+=("DISPLAY=$QUIBEL_X_SPARE_DISPLAY")
    start_watched /s
    E2E_ENV=("${env_before[@]}")
    if [ -n "$signal" ]; then
        sleep 1
        local cue_ms
        cue_ms=$(now_ms)
        kill -"$signal" "$E2E_PID"
        ended_row "$name" "$signal" "$cue_ms" "signal $(kill -l "$signal")" "$E2E_END_LIMIT_MS" ""
    else
        local display_number=${QUIBEL_X_SPARE_DISPLAY//./\\.}
        ended_row "$name" "" "$E2E_START_MS" "exit 1" $((connect_limit_ms + connect_slack_ms)) \
            "^quibel: the X display \"$display_number\" did not answer within 10 s\$"
        [ "$ROW_TOOK" != - ] && [ "$ROW_TOOK" -lt "$connect_limit_ms" ] &&
            problem "$name: gave up after $ROW_TOOK ms, before the $connect_limit_ms ms limit"
    fi
    silent_socket_stop
}

# stalled_row NAME HOW SIGNAL ARGS...: the program shown on a private server, the
# server stalled (HOW: stopped, grabbed), then SIGNAL to the program.
stalled_row() {
    local name=$1 how=$2 signal=$3
    shift 3
    private_server_start "$E2E_DEPTH" || { problem "$name: no private X server: $DISPLAY_PROBLEM"; return; }
    export DISPLAY=$PRIVATE_DISPLAY
    start_watched "$@"
    shown_first "$E2E_PID" || problem "$name: no window of the program on the private server"
    sleep 0.3
    stall_server "$how"
    sleep 0.3
    local cue_ms
    cue_ms=$(now_ms)
    kill -"$signal" "$E2E_PID"
    ended_row "$name" "$signal" "$cue_ms" "signal $(kill -l "$signal")" "$E2E_END_LIMIT_MS" ""
    unstall_server "$how"
    private_server_stop
    export DISPLAY=$SHARED_DISPLAY
}

ROW_TOOK=-
silent_row "never answers" ""
silent_row "never answers, SIGTERM meanwhile" TERM
silent_row "never answers, SIGINT meanwhile" INT
stalled_row "/s, server stopped" stopped TERM /s
stalled_row "/s, server stopped, SIGINT" stopped INT /s
stalled_row "/s, server stopped, SIGHUP" stopped HUP /s
stalled_row "--speed 1 /s, server stopped" stopped TERM --speed 1 /s
stalled_row "/s, server grabbed" grabbed TERM /s
stalled_row "--speed 1 /s, server grabbed" grabbed TERM --speed 1 /s

echo
print_table "case" "signal" "ended" "ms" "verdict" "stderr"
echo
echo "ms: from the signal (or the start, when none) to the end of the program"
finish "${#TABLE[@]} stalled servers: the program gives up or ends by the signal in time"
