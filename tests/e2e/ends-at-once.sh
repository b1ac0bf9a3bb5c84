#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# ends-at-once.sh DEPTH wine PROGRAM HELPERS
# A first argument that names no mode, and a preview without a window to draw into
# (no handle, 0, a number that is no window), end the program at once with exit
# code 0, and no X window of it appears meanwhile. Under Wine only: natively these
# are rows of the command-line table (tests/hostile/command-lines.sh).
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
no_window=4711
# Wine starts a program in a few hundred milliseconds once its server runs.
limit_ms=2000

# watch_windows FILE: while the program started last runs, writes every X window of
# Quibel.scr that exists at any poll (some every 10 ms) into FILE. Runs in the
# background; wait for it with `wait $WATCHER`.
watch_windows() {
    local file=$1 pid=$E2E_PID
    : >"$file"
    (
        while kill -0 "$pid" 2>/dev/null; do
            xdotool search --classname "$QUIBEL_SAVER_CLASS" >>"$file" 2>/dev/null
            sleep 0.01
        done
    ) &
    WATCHER=$!
    track "$WATCHER"
}

check "$no_window names no window (so the last case means what it says)"
expect_no_window $no_window

cases=("x" "/p" "/p 0" "/p $no_window")
for args in "${cases[@]}"; do
    check "'$args': exit code 0 within $limit_ms ms, no window"
    # shellcheck disable=SC2086 # the arguments are words
    start_program $args
    watch_windows "$E2E_WORK/windows"
    await_exit 10
    wait "$WATCHER"
    took=$((E2E_END_MS - E2E_START_MS))
    echo "'$args': ended after $took ms with exit code $E2E_EXIT_CODE"
    [ "$E2E_EXIT_CODE" = 0 ] || fail "'$args': exit code $E2E_EXIT_CODE, not 0"
    [ "$took" -le "$limit_ms" ] || fail "'$args': took $took ms to end, not at once"
    [ ! -s "$E2E_WORK/windows" ] ||
        fail "'$args': X windows of Quibel.scr appeared: $(sort -u "$E2E_WORK/windows" | tr '\n' ' ')"
done
passed "no mode, and a preview without a window, end at once with 0 and no window"
