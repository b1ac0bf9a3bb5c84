#!/bin/bash
# preview.sh DEPTH QUIBEL.SCR PREVIEW-HOST.EXE E2E-WINDOW-INFO.EXE
# "/p HANDLE" puts a visible child window of Quibel.scr's own over the whole preview
# area of another program (the preview host), and ends with exit code 0 within a
# second of the host destroying its windows. Wine shows nothing of a child window
# that belongs to another process, so what the preview draws is checked inside one
# process, by preview_pixels_test.
set -u
. "$(dirname "$0")/e2e-lib.sh" "$1" || exit 2
scr=$2
host_exe=$3
info_exe=$4
lifetime_ms=3000
out=$E2E_WORK/host.out

# host_line PATTERN SECONDS: waits for the first line of the host's output that
# matches; sets LINE to it and LINE_MS to when it was first seen.
host_line() {
    local limit_ms=$(($(now_ms) + $2 * 1000))
    while true; do
        LINE=$(tr -d '\r' <"$out" | grep -m 1 -E "$1")
        if [ -n "$LINE" ]; then
            LINE_MS=$(now_ms)
            return
        fi
        [ "$(now_ms)" -gt "$limit_ms" ] && fail "the preview host printed no line like '$1' in $2 s:" \
            "$(tr -d '\r' <"$out" | tr '\n' '|')"
        sleep 0.02
    done
}

E2E_ARGS="/p (from the preview host)"
: >"$out"
E2E_START_MS=$(now_ms)
wine "$host_exe" $lifetime_ms "$(windows_path "$scr")" </dev/null >"$out" 2>&1 &
E2E_PID=$!
host_line '^[0-9]+$' 10
area=$LINE
echo "preview area: window $area"

check "a window of another process appears as the first child of the preview area"
limit_ms=$(($(now_ms) + lifetime_ms - 1000))
while true; do
    info=$(wine "$info_exe" "$area" </dev/null 2>&1 | tr -d '\r')
    child=$(grep '^child ' <<<"$info")
    [ -n "$child" ] && [ "$child" != "child none" ] && break
    [ "$(now_ms)" -gt "$limit_ms" ] && fail "no child in the preview area: $(tr '\n' '|' <<<"$info")"
    sleep 0.1
done
echo "$info"
read -r _ _ _ area_pid _ area_w area_h < <(grep '^window ' <<<"$info")
read -r _ _ _ child_pid _ visible _ style _ id _ left top right bottom <<<"$child"
[ "$child_pid" != "$area_pid" ] || fail "the preview area's child belongs to the host itself"
check "the child is visible"
[ "$visible" = 1 ] || fail "the child is not visible: $child"
check "the child is a plain child window (WS_CHILD | WS_VISIBLE, id 0)"
[ $((style & 0x50000000)) = $((0x50000000)) ] || fail "the child's style is $style"
[ "$id" = 0 ] || fail "the child's id is $id"
check "the child covers the preview area's whole client area, 0, 0-$area_w, $area_h"
[ "$left $top $right $bottom" = "0 0 $area_w $area_h" ] ||
    fail "the child lies at ($left, $top)-($right, $bottom)"

check "the host sees the same child size; then it destroys its windows"
host_line '^preview ' $((lifetime_ms / 1000 + 5))
destroyed_ms=$LINE_MS
[ "$LINE" = "preview $area_w $area_h" ] || fail "the host reports '$LINE'"

check "Quibel.scr ends with exit code 0 within a second of that"
host_line '^exit ' 15
exit_line=$LINE
took=$((LINE_MS - destroyed_ms))
echo "Quibel.scr: '$exit_line', $took ms after the host destroyed its windows"
[ "$exit_line" = "exit 0" ] || fail "the host reports '$exit_line' for Quibel.scr"
[ "$took" -le 1000 ] || fail "Quibel.scr took $took ms to end after its parent was destroyed"
await_exit 5
[ "$E2E_EXIT_CODE" = 0 ] || fail "the preview host ended with $E2E_EXIT_CODE"
passed "/p HANDLE previews inside the given window and ends with it"
