#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# preview-visuals.sh DEPTH BUILD PROGRAM HELPERS (native only)
# "--window-id ID" into a host window whose visual is not the screen's default, or on a
# screen of depth 16 (a private server): the program's child window takes the host's
# visual and depth and shows the art on black. A host window of a visual class the
# program does not draw for ends it at once with exit code 1 and one line on stderr.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/pictures.sh"
. "$(dirname "$0")/../lib/private-server.sh"
[ "$E2E_BUILD" = native ] || fail "the host's visuals are an X display's: native only"
lifetime_ms=4000
display_here=$DISPLAY
linger_ms=1000

# Case name : the host's visual (CLASS:DEPTH, or "default") : draws or refused : the
# display's depth the case runs at : the display (here, or private16: a private server
# at depth 16) : how the art is seen (picture, or changes where ImageMagick reads no
# picture of the visual: the child's pixels read back change as the cube moves).
cases=(
    "ARGB of depth 32 on depth 24:TrueColor:32:draws:24:here:picture"
    "DirectColor of depth 24:DirectColor:24:refused:24:here:"
    "TrueColor of depth 8 on a PseudoColor screen:TrueColor:8:draws:8:here:changes"
    "StaticGray of depth 8:StaticGray:8:refused:8:here:"
    "GrayScale of depth 8:GrayScale:8:refused:8:here:"
    "a screen of depth 16:default::draws:8 24:private16:picture"
)

# expect_art_changing NAME: the child's pixels, read back for a second, keep changing.
expect_art_changing() {
    local grabs changes
    read -r _ grabs _ changes _ <<<"$(picture_changes "$CUBE_WINDOW" 1000)"
    echo "$1: $changes of ${grabs:-0} pictures of the child changed"
    [ "${changes:-0}" -ge 3 ] || fail "$1: only '${changes:-none}' of '${grabs:-no}' pictures changed"
}

# expect_art_picture NAME: a picture of the child shows the art's colours.
expect_art_picture() {
    for try in $(seq 10); do
        cube_picture "visual$E2E_RUNS-$try" && break
        sleep 0.1
    done
    if [ "$IMG_COLOURS" -lt 10 ] || [ "$IMG_AREA" -lt 100 ]; then
        fail "$1: the preview shows $IMG_COLOURS colours besides black, $IMG_AREA pixels of art"
    fi
}

# expect_drawn NAME LOOK: the child has the host's visual and depth, covers it and
# shows the art.
expect_drawn() {
    await_preview_child "$1" "$AREA" $((HOST_START_MS + lifetime_ms - 500))
    local child=${CHILD%% *} fact
    check "$1: the child covers the host's $AREA_SIZE area, in its visual and depth"
    [ "${CHILD#* }" = "$AREA_SIZE+0+0" ] || fail "$1: the child lies at ${CHILD#* }"
    for fact in Depth Visual 'Visual Class'; do
        [ "$(window_fact "$child" "$fact")" = "$(window_fact "$AREA" "$fact")" ] ||
            fail "$1: the child's $fact is '$(window_fact "$child" "$fact")'," \
                "the host's '$(window_fact "$AREA" "$fact")'"
    done
    check "$1: the child shows the art ($2)"
    CUBE_WINDOW=$child
    "expect_art_$2" "$1"
    check "$1: the program ends with exit code 0 once the host destroys the area"
    expect_line "$HOST_OUT" '^destroyed$' $((lifetime_ms / 1000 + 5))
    ends_in_time "$1, the area destroyed" "$LINE_MS"
}

# expect_refused NAME CLASS DEPTH: exit code 1 at once, one line naming the visual.
expect_refused() {
    local expected="quibel: the X visual is $2 of depth $3; only PseudoColor of depth 8 and TrueColor are supported"
    check "$1: the program ends with exit code 1 and the one line '$expected'"
    await_end "$E2E_PID" 5
    [ "$ENDED_CODE" = 1 ] || fail "$1: ended with '$ENDED_CODE', not 1"
    [ "$(cat "$E2E_ERR")" = "$expected" ] ||
        fail "$1: stderr holds '$(tr '\n' '|' <"$E2E_ERR")'"
    kill "$HOST_PID" 2>/dev/null
    wait "$HOST_PID" 2>/dev/null
}

for entry in "${cases[@]}"; do
    IFS=: read -r name class depth expect depths where look <<<"$entry"
    [[ " $depths " == *" $E2E_DEPTH "* ]] || continue
    visual=()
    [ "$class" = default ] || visual=(--visual "$class:$depth")
    if [ "$where" = private16 ]; then
        private_server_start 16 || fail "$name: no private server at depth 16: $DISPLAY_PROBLEM"
        export DISPLAY=$PRIVATE_DISPLAY
    fi
    HOST_START_MS=$(now_ms)
    preview_host_start $lifetime_ms $linger_ms "${visual[@]}" ||
        fail "$name: the preview host printed no id: $(tr '\n' '|' <"$HOST_OUT")"
    start_program --window-id "$(printf '0x%x' "$AREA")"
    case $expect in
        draws) expect_drawn "$name" "$look" ;;
        refused) expect_refused "$name" "$class" "$depth" ;;
    esac
    if [ "$where" = private16 ]; then
        private_server_stop
        PRIVATE_RUN=
        export DISPLAY=$display_here
    fi
done
passed "the preview draws in its host's visual, and refuses the classes it does not draw for"
