# shellcheck shell=bash
# Sourced by the end-to-end scripts, which run Quibel.scr under Wine as a user would
# and look at it only from outside: X windows, screenshots, the registry, exit codes.
#   . e2e-lib.sh DEPTH
# sets DISPLAY and WINEPREFIX for that depth and makes a work folder, $E2E_WORK,
# which is removed when the script passes and kept (and named) when it fails.

e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$e2e_here/../../tools/test-env" "${1:?depth}" || exit 2
E2E_DEPTH=$1
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/quibel-e2e.XXXXXX")
E2E_PID=
# The X class of the top-level windows Wine makes for Quibel.scr: Wine names them
# after the program file, in lower case (WM_CLASS "quibel.scr", "Wine").
E2E_SAVER_CLASS='^quibel\.scr$'
SETTINGS_KEY=$QUIBEL_SETTINGS_KEY

e2e_cleanup() {
    local status=$?
    [ -n "${E2E_HOLDER:-}" ] && kill "$E2E_HOLDER" 2>/dev/null
    if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
        kill "$E2E_PID" 2>/dev/null
        wait "$E2E_PID" 2>/dev/null
    fi
    if [ "$status" = 0 ]; then
        rm -rf "$E2E_WORK"
    else
        echo "kept: $E2E_WORK"
    fi
}
trap e2e_cleanup EXIT

. "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"

# A Windows path for Wine's CreateProcess.
windows_path() { winepath -w "$1" 2>/dev/null; }

# start_saver SCR ARGS...: starts the program in the background; its output goes to
# $E2E_WORK/saver.out. The process id is $E2E_PID, the start time $E2E_START_MS.
start_saver() {
    local scr=$1
    shift
    [ -f "$scr" ] || fail "no $scr: build the Quibel target first"
    E2E_START_MS=$(now_ms)
    wine "$scr" "$@" </dev/null >"$E2E_WORK/saver.out" 2>&1 &
    E2E_PID=$!
}

# await_exit SECONDS: waits for the program started last; sets E2E_EXIT_CODE and
# E2E_END_MS. Fails when it is still running by then (and ends it).
await_exit() {
    local limit_ms=$(($(now_ms) + $1 * 1000))
    while kill -0 "$E2E_PID" 2>/dev/null; do
        if [ "$(now_ms)" -gt "$limit_ms" ]; then
            fail "the program is still running $1 s after it was told to end (args: $E2E_ARGS)"
        fi
        sleep 0.02
    done
    E2E_END_MS=$(now_ms)
    wait "$E2E_PID"
    E2E_EXIT_CODE=$?
    E2E_PID=
}

# still_running: whether the program started last has not ended.
still_running() { kill -0 "$E2E_PID" 2>/dev/null; }

# find_window SECONDS XDOTOOL-SEARCH-ARGS...: the first visible X window that the search
# finds within the time, in E2E_WINDOW; fails when none appears or the program ends.
find_window() {
    local limit_ms=$(($(now_ms) + $1 * 1000))
    shift
    E2E_WINDOW=
    while [ -z "$E2E_WINDOW" ]; do
        E2E_WINDOW=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1)
        [ -n "$E2E_WINDOW" ] && break
        still_running || fail "the program ended (exit code $(wait "$E2E_PID"; echo $?)) before" \
            "a window ($*) appeared"
        [ "$(now_ms)" -gt "$limit_ms" ] && fail "no visible X window ($*) within $1 s"
        sleep 0.05
    done
}

# watch_windows FILE: while the program started last runs, writes every X window of
# Quibel.scr that exists at any poll (some every 10 ms) into FILE. Runs in the
# background; wait for it with `wait $E2E_WATCHER`.
watch_windows() {
    local file=$1 pid=$E2E_PID
    : >"$file"
    (
        while kill -0 "$pid" 2>/dev/null; do
            xdotool search --classname "$E2E_SAVER_CLASS" >>"$file" 2>/dev/null
            sleep 0.01
        done
    ) &
    E2E_WATCHER=$!
}

# The cursor through Wine itself (e2e-cursor): Wine moves the X pointer to match and
# sends a mouse move to the window under the cursor even when it does not move.
wine_cursor() { wine "$E2E_CURSOR_EXE" "$@" </dev/null 2>&1 | tr -d '\r'; }

# hold_desktop: keeps Wine's desktop, and with it the cursor's position, for the
# rest of the script. Wine closes its desktop a second after the last program that
# used it ended, and a new one puts the cursor back in the middle of the screen.
hold_desktop() {
    wine "$E2E_CURSOR_EXE" hold 600 </dev/null >/dev/null 2>&1 &
    E2E_HOLDER=$!
    sleep 0.5
}

# Where the X pointer is, as "X Y".
pointer_position() { xdotool getmouselocation | sed 's/x:\([0-9-]*\) y:\([0-9-]*\).*/\1 \2/'; }

# put_cursor X Y: the cursor at (X, Y), as Wine and the X server see it, checked.
# Wine moves the X pointer only when its own position changes, and refuses to when it
# cannot grab the pointer at that moment; then it is tried again from a step aside.
put_cursor() {
    local at pointer
    for _ in 1 2 3 4 5; do
        at=$(wine_cursor "$1" "$2")
        pointer=$(pointer_position)
        [ "$at" = "cursor $1 $2" ] && [ "$pointer" = "$1 $2" ] && return
        wine_cursor $(($1 + 1)) "$2" >/dev/null
        sleep 0.1
    done
    fail "could not put the cursor at ($1, $2): Wine reports '$at', the X pointer is at" \
        "(${pointer/ /, })"
}

# screenshot PNG: the screen as the user sees it. At depth 8 the pixels are colour
# indices, and Wine draws with a colormap of its own, which no window manager
# installs here: the root window's colormap would show other colours, so the picture
# is taken of the window last found (the full-screen one covers the screen) through
# its own colormap. At depth 24 it is the whole screen.
screenshot() {
    local source=(-root)
    [ "$E2E_DEPTH" = 8 ] && source=(-id "$E2E_WINDOW")
    xwd "${source[@]}" -silent -display "$DISPLAY" | convert xwd:- "png:$1" ||
        fail "could not take a screenshot of $DISPLAY (${source[*]})"
}

# press_key WINDOW KEY: a key pressed and released in that X window. xdotool presses
# the key in the X server itself when the window has the focus, but sends the release
# as an event to the window when that has lost the focus or is gone (the press closed
# it); the key would stay held and repeat into the next window. So the key is also
# released in the server.
press_key() {
    xdotool keydown --window "$1" "$2" || fail "xdotool could not press $2 in window $1"
    xdotool keyup --window "$1" "$2" 2>/dev/null
    xdotool keyup "$2"
}

# image_facts PNG: sets IMG_PIXELS, IMG_BLACK, IMG_WHITE (exactly (0,0,0) and
# (255,255,255)), IMG_BOX_W, IMG_BOX_H, IMG_BOX_X, IMG_BOX_Y (the bounding box of
# every pixel that is not black; 0 x 0 when there is none).
image_facts() {
    local png=$1 size
    size=$(identify -format '%w %h' "$png") || fail "cannot read $png"
    IMG_PIXELS=$((${size% *} * ${size#* }))
    IMG_BLACK=$(colour_count "$png" black)
    IMG_WHITE=$(colour_count "$png" white)
    IMG_BOX_W=0 IMG_BOX_H=0 IMG_BOX_X=0 IMG_BOX_Y=0
    if [ "$IMG_BLACK" -lt "$IMG_PIXELS" ]; then
        # The trim box of the non-black mask, framed in black so that the corners are
        # black; the frame shifts the box by one pixel.
        local box
        box=$(convert "$png" -fill white +opaque black -bordercolor black -border 1 \
            -format '%@' info:) || fail "cannot measure $png"
        [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "odd trim box '$box' of $png"
        IMG_BOX_W=${BASH_REMATCH[1]} IMG_BOX_H=${BASH_REMATCH[2]}
        IMG_BOX_X=$((BASH_REMATCH[3] - 1)) IMG_BOX_Y=$((BASH_REMATCH[4] - 1))
    fi
}

# colour_count PNG black|white: how many pixels have exactly that colour.
colour_count() {
    local other=white
    [ "$2" = white ] && other=black
    # Every other colour becomes the opposite one; the histogram then has two lines.
    convert "$1" -fill "$other" +opaque "$2" -format %c histogram:info:- |
        awk -v want="$2" '$0 ~ ("#" (want == "black" ? "000000" : "FFFFFF")) { n = $1 + 0 }
                          END { print n + 0 }'
}

# How many pixels differ between two pictures of the same size.
pixels_differing() { compare -metric AE "$1" "$2" null: 2>&1; }

# The stored Speed as a decimal number, or "none".
stored_speed() {
    local out
    out=$(wine reg query "$SETTINGS_KEY" /v Speed </dev/null 2>/dev/null | tr -d '\r')
    if [[ $out =~ Speed[[:space:]]+REG_DWORD[[:space:]]+0x([0-9a-fA-F]+) ]]; then
        echo $((16#${BASH_REMATCH[1]}))
    elif [[ $out =~ Speed[[:space:]]+([A-Z_]+) ]]; then
        echo "type ${BASH_REMATCH[1]}"
    else
        echo none
    fi
}

forget_settings() {
    wine reg delete "$SETTINGS_KEY" /f </dev/null >/dev/null 2>&1
    [ "$(stored_speed)" = none ] || fail "could not delete $SETTINGS_KEY"
}
