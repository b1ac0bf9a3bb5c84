#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# preview.sh DEPTH BUILD PROGRAM HELPERS
# "/p ID" puts a visible child window of the program's own over the whole preview area
# of another program, the preview host (preview-host under Wine, x-preview-host
# natively), and ends with exit code 0 within a second of the host destroying that
# area, while the host is still there. Natively also "--window-id ID" and "-window-id
# ID", the host's options.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/pictures.sh"
lifetime_ms=3000
linger_ms=1500

# Case name, the command line (AREA and AREA_HEX stand for the area's id), the builds.
cases=(
    "/p, decimal:/p AREA:wine native"
    "--window-id, hexadecimal:--window-id AREA_HEX:native"
    "-window-id, decimal:-window-id AREA:native"
)

# Under Wine the child is a window of the system's: another process's, a plain child
# window (WS_CHILD | WS_VISIBLE, id 0), as e2e-window-info sees it.
expect_system_child() {
    local info area_pid child_pid style id
    info=$(helper e2e-window-info "$AREA")
    echo "$info"
    read -r _ _ _ area_pid _ <<<"$(grep '^window ' <<<"$info")"
    read -r _ _ _ child_pid _ _ _ style _ id _ <<<"$(grep '^child ' <<<"$info")"
    check "$1: the child belongs to another process than the host, is WS_CHILD | WS_VISIBLE, id 0"
    [ "$child_pid" != "$area_pid" ] || fail "$1: the preview area's child belongs to the host itself"
    [ $((style & 0x50000000)) = $((0x50000000)) ] || fail "$1: the child's style is $style"
    [ "$id" = 0 ] || fail "$1: the child's id is $id"
}

# Natively the child is an X window that shows the art on black, nothing white. (Wine
# shows nothing of a child window that belongs to another process, so there what the
# preview draws is checked inside one process, by preview_pixels_test.)
expect_art_in_child() {
    check "$1: the child shows the art on black, nothing white"
    CUBE_WINDOW=${CHILD%% *}
    for try in $(seq 10); do
        cube_picture "preview$E2E_RUNS-$try" && break
        sleep 0.1
    done
    if [ "$IMG_COLOURS" -lt 10 ] || [ "$IMG_AREA" -lt 100 ]; then
        fail "$1: the preview shows $IMG_COLOURS colours besides black, $IMG_AREA pixels of art"
    fi
}

for entry in "${cases[@]}"; do
    IFS=: read -r name template builds <<<"$entry"
    [[ " $builds " == *" $E2E_BUILD "* ]] || continue
    HOST_START_MS=$(now_ms)
    preview_host_start $lifetime_ms $linger_ms || fail "the preview host printed no id"
    args=${template/AREA_HEX/$(printf '0x%x' "$AREA")}
    args=${args/AREA/$AREA}
    check "$name ('$args'): a visible child window covers the host's $AREA_SIZE preview area"
    # shellcheck disable=SC2086 # the arguments are words
    start_program $args
    await_preview_child "$name" "$AREA" $((HOST_START_MS + lifetime_ms - 500))
    [ "${CHILD#* }" = "$AREA_SIZE+0+0" ] || fail "$name: the child lies at ${CHILD#* }"
    case $E2E_BUILD in
        wine) expect_system_child "$name" ;;
        native) expect_art_in_child "$name" ;;
    esac

    check "$name: the host sees the same child size; then it destroys the area"
    expect_line "$HOST_OUT" '^preview ' $((lifetime_ms / 1000 + 5))
    [ "$LINE" = "preview ${AREA_SIZE/x/ }" ] || fail "$name: the host reports '$LINE'"
    check "$name: the program ends with exit code 0 within $E2E_END_LIMIT_MS ms of that"
    expect_line "$HOST_OUT" '^destroyed$' 5
    ends_in_time "$name, the area destroyed" "$LINE_MS"
    kill -0 "$HOST_PID" 2>/dev/null || fail "$name: the host had gone already: the test shows nothing"
    wait "$HOST_PID"
    host_status=$?
    [ "$host_status" = 0 ] ||
        fail "the preview host ended with $host_status: $(tr -d '\r' <"$HOST_OUT" | tr '\n' '|')"
done
passed "the program previews inside the window given and ends with 0 when it goes"
