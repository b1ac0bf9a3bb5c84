#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# preview-resize.sh DEPTH BUILD PROGRAM HELPERS (native only)
# A host window that changes size under a preview ("--window-id ID"), as a settings
# window enlarged (695x390 to 1141x641) or made smaller: the program's child follows it
# to the new size, inside the host and nothing beyond, and the cube reaches the area the
# window gained; the program still ends with 0 when the host destroys the area.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/pictures.sh"
[ "$E2E_BUILD" = native ] || fail "the host window's size changes on an X display: native only"
resize_ms=1500
lifetime_ms=9000
# Fast ticks, so that the cube crosses the enlarged window in a few seconds.
speed=2

# Case name : the host's first size : its new size : whether the cube must reach the new area
cases=(
    "enlarged:695x390:1141x641:reaches"
    "made smaller:695x390:300x200:"
)

# await_child_size NAME SIZE: the program's window in the area at WIDTHxHEIGHT+0+0.
await_child_size() {
    local limit_ms=$(($(now_ms) + 3000))
    until CHILD=$(preview_child "$AREA") && [ "${CHILD#* }" = "$2+0+0" ]; do
        still_running || fail_ended "$1: before its window was $2"
        [ "$(now_ms)" -gt "$limit_ms" ] && fail "$1: the child is '$CHILD', not $2+0+0"
        sleep 0.05
    done
    echo "$1: child $CHILD"
}

# expect_new_area_reached NAME OLD_W OLD_H: some picture shows art beyond the old size.
expect_new_area_reached() {
    local limit_ms=$(($(now_ms) + 5000)) try=0
    CUBE_WINDOW=${CHILD%% *}
    check "$1: within 5 s the cube shows beyond the old ${2}x$3"
    while [ "$(now_ms)" -le "$limit_ms" ]; do
        try=$((try + 1))
        cube_picture "resize$E2E_RUNS-$try" >/dev/null || true
        if [ "$IMG_REGIONS" -gt 0 ] && { [ $((IMG_BOX_X + IMG_BOX_W)) -gt "$2" ] ||
            [ $((IMG_BOX_Y + IMG_BOX_H)) -gt "$3" ]; }; then
            say_picture "resize$E2E_RUNS-$try"
            return 0
        fi
        sleep 0.1
    done
    say_picture "resize$E2E_RUNS-$try"
    return 1
}

for entry in "${cases[@]}"; do
    IFS=: read -r name first second reach <<<"$entry"
    for start in 1 2 3; do
        preview_host_start $lifetime_ms 1000 --size "$first" --resize $resize_ms "$second" ||
            fail "$name: the preview host printed no id: $(tr '\n' '|' <"$HOST_OUT")"
        start_program --window-id "$(printf '0x%x' "$AREA")" --speed $speed
        await_child_size "$name" "$first"
        check "$name: the child follows the host from $first to $second"
        expect_line "$HOST_OUT" '^resized ' $((resize_ms / 1000 + 5))
        await_child_size "$name" "$second"
        reached=yes
        if [ -n "$reach" ]; then
            expect_new_area_reached "$name" "${first%x*}" "${first#*x}" || reached=
        fi
        check "$name: the host sees the child at $second; then it destroys the area"
        expect_line "$HOST_OUT" '^preview ' $((lifetime_ms / 1000 + 5))
        [ "$LINE" = "preview ${second/x/ }" ] || fail "$name: the host reports '$LINE'"
        expect_line "$HOST_OUT" '^destroyed$' 5
        ends_in_time "$name, the area destroyed" "$LINE_MS"
        wait "$HOST_PID"
        # A cube that stands still never reaches the new area: another start.
        [ -n "$reached" ] && break
        [ "$start" = 3 ] && fail "$name: in $start starts the cube never showed beyond $first"
    done
done
passed "the preview follows its host window's size"
