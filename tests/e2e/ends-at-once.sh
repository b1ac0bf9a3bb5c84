#!/bin/bash
# ends-at-once.sh DEPTH QUIBEL.SCR E2E-WINDOW-INFO.EXE
# A first argument that names no mode, and a preview without a window to draw into
# (no handle, 0, a number that is no window), end the program at once with exit
# code 0, and no X window of it appears meanwhile.
set -u
. "$(dirname "$0")/e2e-lib.sh" "$1" || exit 2
scr=$2
info_exe=$3
no_window=4711
# Wine starts a program in a few hundred milliseconds once its server runs.
limit_ms=2000

check "$no_window names no window (so the last case means what it says)"
info=$(wine "$info_exe" $no_window </dev/null 2>&1 | tr -d '\r')
[ "$info" = "window $no_window none" ] || fail "$no_window is a window here: $info"

cases=("x" "/p" "/p 0" "/p $no_window")
for args in "${cases[@]}"; do
    check "'$args': exit code 0 within $limit_ms ms, no window"
    E2E_ARGS=$args
    # shellcheck disable=SC2086 # the arguments are words
    start_saver "$scr" $args
    watch_windows "$E2E_WORK/windows"
    await_exit 10
    wait "$E2E_WATCHER"
    took=$((E2E_END_MS - E2E_START_MS))
    echo "'$args': ended after $took ms with exit code $E2E_EXIT_CODE"
    [ "$E2E_EXIT_CODE" = 0 ] || fail "'$args': exit code $E2E_EXIT_CODE, not 0"
    [ "$took" -le "$limit_ms" ] || fail "'$args': took $took ms to end, not at once"
    [ ! -s "$E2E_WORK/windows" ] ||
        fail "'$args': X windows of Quibel.scr appeared: $(sort -u "$E2E_WORK/windows" | tr '\n' ' ')"
done
passed "no mode, and a preview without a window, end at once with 0 and no window"
