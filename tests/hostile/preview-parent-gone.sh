#!/bin/bash
# preview-parent-gone.sh DEPTH QUIBEL.SCR PREVIEW-HOST.EXE E2E-WINDOW-INFO.EXE
# A preview whose parent goes away while it runs: the preview host destroys its
# windows, or its process is killed. Either way Quibel.scr ends with exit code 0
# within a second (measured and printed) and leaves no process of it behind.
set -u
. "$(dirname "$0")/../e2e/e2e-lib.sh" "$1" || exit 2
. "$(dirname "$0")/hostile-lib.sh"
scr=$2
host_exe=$3
info_exe=$4
limit_ms=1000

# start_preview LIFETIME_MS: a preview host and Quibel.scr previewing into it, the
# preview shown; sets HOST_PID, SAVER_PID and HOST_OUT.
start_preview() {
    HOST_OUT=$E2E_WORK/host.out
    launch "$HOST_OUT" "$host_exe" "$1"
    HOST_PID=$LAUNCHED_PID
    local handle
    handle=$(host_handle "$HOST_OUT" 10)
    [ -n "$handle" ] || { problem "the preview host printed no handle"; return 1; }
    launch "$E2E_WORK/saver.out" "$scr" /p "$handle"
    SAVER_PID=$LAUNCHED_PID
    local until_ms=$(($(now_ms) + 5000))
    while [ -z "$(preview_child "$info_exe" "$handle")" ]; do
        [ "$(now_ms)" -gt "$until_ms" ] && { problem "no preview in window $handle within 5 s"; return 1; }
        sleep 0.1
    done
    sleep 0.5
    kill -0 "$SAVER_PID" 2>/dev/null || { problem "Quibel.scr ended before its parent went away"; return 1; }
}

# ends_in_time CASE FROM_MS: Quibel.scr ends with 0 within the limit of FROM_MS and
# leaves nothing behind.
ends_in_time() {
    await_end "$SAVER_PID" 5
    local took=$((ENDED_MS - $2))
    echo "$1: Quibel.scr ended $took ms after, exit code $ENDED_CODE"
    [ "$ENDED_CODE" = 0 ] || problem "$1: exit code $ENDED_CODE, not 0"
    [ "$took" -le "$limit_ms" ] || problem "$1: took $took ms to end"
    sleep 0.2
    local left
    left=$(processes_left "$SAVER_PID")
    [ -z "$left" ] || problem "$1: left behind: $left"
}

for round in 1 2; do
    check "round $round: the host destroys its windows while the preview runs"
    if start_preview 2500; then
        until_ms=$(($(now_ms) + 10000))
        until tr -d '\r' <"$HOST_OUT" | grep -q '^preview '; do
            [ "$(now_ms)" -gt "$until_ms" ] && { problem "the host never destroyed its windows"; break; }
            sleep 0.005
        done
        ends_in_time "parent destroyed" "$(now_ms)"
        await_end "$HOST_PID" 15
    fi

    check "round $round: the host's process is killed while the preview runs"
    if start_preview 60000; then
        # Its status is of no interest, nor the shell's note that it was killed.
        disown "$HOST_PID"
        kill_ms=$(now_ms)
        kill -KILL "$HOST_PID"
        ends_in_time "parent's process killed" "$kill_ms"
    fi
done
finish "a preview whose parent is destroyed or killed ends with 0 within $limit_ms ms and leaves nothing"
