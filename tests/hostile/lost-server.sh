#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# lost-server.sh DEPTH native PROGRAM HELPERS
# The native program's X server killed (SIGKILL) while it runs, on a server of its own
# started for each case on the spare display: in full screen, in full screen at Speed 1
# (a picture put every 10 ms), in a preview inside a host window, drawn into the host's
# own window (--root with XSCREENSAVER_WINDOW) and into the root, and a server killed
# just after the start. Each time the program ends within a few seconds, with exit 1 and
# one line on stderr: "quibel: lost the connection to the X server ..." once it has
# shown something, any "quibel: ..." line when the server went before it connected.
# Prints a table; fails when any case differs. Natively only: under Wine the X server
# is Wine's, not the program's.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/table.sh"
. "$(dirname "$0")/../lib/private-server.sh"

end_limit_s=5
lost_message='^quibel: lost the connection to the X server ".*" \(.+\)$'
any_message='^quibel: .+$'
SHARED_DISPLAY=$DISPLAY

# shown_first WHERE PID: waits up to 10 s for the program to show something on the
# private server: its own top-level window (full), a child in the host (preview), or
# a picture that changes in the host's window or the root (host, root). Sets SEEN.
shown_first() {
    local where=$1 pid=$2 limit_ms=$(($(now_ms) + 10000)) found=""
    while [ -z "$found" ] && kill -0 "$pid" 2>/dev/null && [ "$(now_ms)" -le "$limit_ms" ]; do
        case $where in
            full) found=$(windows_in | head -n 1) ;;
            preview) found=$(preview_child "$AREA") ;;
            host) [[ $(picture_changes "$AREA" 200) =~ changes\ [1-9] ]] && found="host $AREA" ;;
            root) [[ $(picture_changes "$(root_window)" 200) =~ changes\ [1-9] ]] && found=root ;;
        esac
        [ -z "$found" ] && sleep 0.02
    done
    SEEN=${found:-nothing}
}

row_format='%-34s %-30s %-5s %6s  %-8s %s'

# one_case NAME WHERE ARGS...: WHERE is full, preview, host, root (the program shows
# itself before the server is killed) or start (killed 50 ms after the start).
one_case() {
    local name=$1 where=$2
    shift 2
    local args=("$@") failures=$E2E_FAILURES env_before=("${E2E_ENV[@]}")
    AREA='' HOST_PID='' SEEN=-
    private_server_start "$E2E_DEPTH" || { problem "$name: no private X server: $DISPLAY_PROBLEM"; return; }
    export DISPLAY=$PRIVATE_DISPLAY
    if [ "$where" = preview ] || [ "$where" = host ]; then
        if ! preview_host_start 60000 0; then
            problem "$name: the host window printed no id"
            private_server_stop
            export DISPLAY=$SHARED_DISPLAY
            return
        fi
        args=("${args[@]//@H@/$AREA}")
        [ "$where" = host ] && E2E_ENV+=("XSCREENSAVER_WINDOW=$AREA")
    fi
    start_program "${args[@]}"
    E2E_ENV=("${env_before[@]}")
    local pid=$E2E_PID
    if [ "$where" = start ]; then
        sleep 0.05
    else
        shown_first "$where" "$pid"
        [ "$SEEN" = nothing ] && problem "$name: nothing showed before the server was killed"
        sleep 0.3
    fi
    local kill_ms
    kill_ms=$(now_ms)
    kill -9 "$PRIVATE_PID"
    await_end "$pid" "$end_limit_s"
    local code=$ENDED_CODE took=$((ENDED_MS - kill_ms))
    [ -n "$HOST_PID" ] && await_end "$HOST_PID" 5
    export DISPLAY=$SHARED_DISPLAY

    [ "$code" = 1 ] || problem "$name: exit $code $took ms after the kill, want 1 within $end_limit_s s"
    local message=$lost_message
    [ "$where" = start ] && message=$any_message
    { [ "$(lines_of "$E2E_ERR")" = 1 ] && grep -Eq "$message" "$E2E_ERR"; } ||
        problem "$name: want one line matching '$message' on stderr, got: $(head -c 400 "$E2E_ERR")"
    verdict_row "$failures" "$name" "$SEEN" "$code" "$took"
}

one_case "/s" full /s
one_case "--speed 1 /s" full --speed 1 /s
one_case "/p HOST" preview /p @H@
one_case "--window-id HOST" preview --window-id @H@
one_case "--root, XSCREENSAVER_WINDOW=HOST" host --root
one_case "--root" root --root
one_case "/s, killed 50 ms after the start" start /s

echo
print_table "case" "shown before the kill" "exit" "ms" "verdict" "stderr"
echo
echo "ms: from the kill of the X server to the end of the program (at most $end_limit_s s)"
finish "${#TABLE[@]} X servers killed under the program: each time it ends with 1 and says why"
