#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# preview-parent-gone.sh DEPTH wine PROGRAM HELPERS
# A preview whose parent goes away while it runs: the preview host destroys its
# windows, or its process is killed. Either way Quibel.scr ends with exit code 0
# within a second (measured and printed) and leaves no process of it behind. Under
# Wine only: natively the preview's window destroyed is tests/e2e/preview.sh, its X
# server killed tests/hostile/lost-server.sh.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2

# start_preview LIFETIME_MS: a preview host and Quibel.scr previewing into it, the
# preview shown; sets HOST_PID, HOST_OUT and E2E_PID.
start_preview() {
    preview_host_start "$1" 0 || { problem "the preview host printed no handle"; return 1; }
    start_program /p "$AREA"
    local until_ms=$(($(now_ms) + 5000))
    while [ -z "$(preview_child "$AREA")" ]; do
        [ "$(now_ms)" -gt "$until_ms" ] && { problem "no preview in window $AREA within 5 s"; return 1; }
        sleep 0.1
    done
    sleep 0.5
    still_running || { problem "Quibel.scr ended before its parent went away"; return 1; }
}

# ends_leaving_nothing CASE FROM_MS: Quibel.scr ends with 0 within E2E_END_LIMIT_MS of FROM_MS
# and leaves nothing behind.
ends_leaving_nothing() {
    local pid=$E2E_PID
    await_end "$pid" 5
    local took=$((ENDED_MS - $2))
    echo "$1: Quibel.scr ended $took ms after, exit code $ENDED_CODE"
    [ "$ENDED_CODE" = 0 ] || problem "$1: exit code $ENDED_CODE, not 0"
    [ "$took" -le "$E2E_END_LIMIT_MS" ] || problem "$1: took $took ms to end"
    sleep 0.2
    local left
    left=$(processes_left "$pid")
    [ -z "$left" ] || problem "$1: left behind: $left"
}

for round in 1 2; do
    check "round $round: the host destroys its windows while the preview runs"
    if start_preview 2500; then
        if await_line "$HOST_OUT" '^destroyed$' 10; then
            ends_leaving_nothing "parent destroyed" "$LINE_MS"
        else
            problem "the host never destroyed its windows"
        fi
        await_end "$HOST_PID" 15
    fi

    check "round $round: the host's process is killed while the preview runs"
    if start_preview 60000; then
        # Its status is of no interest, nor the shell's note that it was killed.
        disown "$HOST_PID"
        kill_ms=$(now_ms)
        kill -KILL "$HOST_PID"
        ends_leaving_nothing "parent's process killed" "$kill_ms"
    fi
done
finish "a preview whose parent is destroyed or killed ends with 0 within $E2E_END_LIMIT_MS ms and leaves nothing"
