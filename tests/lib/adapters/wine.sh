# shellcheck shell=bash
# shellcheck disable=SC2034 # harness.sh and the scripts read what this file sets
# shellcheck source-path=SCRIPTDIR/..
# The Windows build under Wine, sourced by harness.sh: Quibel.scr on the test display of
# E2E_DEPTH with that depth's Wine prefix (tools/test-env), the Windows programs of
# tests/helpers beside it, the settings in the registry. The same functions, in
# native.sh, do it for the native build.

. "$E2E_LIB/../../tools/test-env" "$E2E_DEPTH" || exit 2
[ -f "$E2E_PROGRAM" ] || fail "no $E2E_PROGRAM: build the Quibel target first"
E2E_COMMAND=(wine "$E2E_PROGRAM")
# What of a run may be left behind: processes of Quibel.scr.
E2E_PROGRAM_PATTERN='Quibel\.scr'
E2E_HOLDER=

# helper NAME ARGS...: a program of tests/helpers, run to its end; its output without
# the carriage returns.
helper() {
    local name=$1
    shift
    wine "$E2E_HELPERS/$name.exe" "$@" </dev/null 2>&1 | tr -d '\r'
}


# program_window [PID]: "ID WIDTHxHEIGHT+X+Y" of the first visible top-level window of
# the process (the program started last by default), or nothing. Wine names the
# process in each window's _NET_WM_PID.
program_window() {
    local id
    id=$(xdotool search --onlyvisible --pid "${1:-$E2E_PID}" 2>/dev/null | head -n 1)
    [ -n "$id" ] && echo "$id $(window_geometry "$id")"
}

# expect_quiet_errors WHAT FILE: what Quibel.scr and Wine wrote to stderr is empty
# (WINEDEBUG=-all keeps Wine's own notes out).
expect_quiet_errors() {
    [ -s "$2" ] || return 0
    fail "$1: wrote to stderr: $(head -c 300 "$2" | tr '\n' '|')"
}

# Wine keeps the cursor's position in its desktop, which it closes a second after the
# last program that used it ended; a new one puts the cursor back in the middle of the
# screen. So the desktop is held (e2e-cursor hold) for the rest of the script, from the
# first time the cursor is placed.
hold_desktop() {
    [ -n "$E2E_HOLDER" ] && return
    wine "$E2E_HELPERS/e2e-cursor.exe" hold 600 </dev/null >/dev/null 2>&1 &
    E2E_HOLDER=$!
    track "$E2E_HOLDER"
    sleep 0.5
}

# place_pointer X Y: the cursor at (X, Y), as Wine and the X server see it, checked,
# before the program starts. Wine moves the X pointer only when its own position
# changes, and refuses to when it cannot grab the pointer at that moment; then it is
# tried again from a step aside.
place_pointer() {
    local at pointer
    hold_desktop
    for _ in 1 2 3 4 5; do
        at=$(helper e2e-cursor "$1" "$2")
        pointer=$(pointer_position)
        [ "$at" = "cursor $1 $2" ] && [ "$pointer" = "$1 $2" ] && return
        helper e2e-cursor $(($1 + 1)) "$2" >/dev/null
        sleep 0.1
    done
    fail "could not put the cursor at ($1, $2): Wine reports '$at', the X pointer is at" \
        "(${pointer/ /, })"
}

# confirm_pointer X Y: the full-screen window, just shown, takes (X, Y) as the cursor's
# first position. Wine sends the window a mouse move when it shows it, with the cursor
# where Wine last saw it, which need not be where the X pointer is; the cursor put there
# once more makes Wine send a mouse move for (X, Y) even though it stays put, so the
# first position is (X, Y) whether or not the one at showing arrived.
confirm_pointer() {
    sleep 0.3
    place_pointer "$1" "$2"
}

# take_picture WINDOW PNG: the screen as the user sees it. At depth 8 the pixels are
# colour indices, and Wine draws with a colormap of its own, which no window manager
# installs here: the root window's colormap would show other colours, so the picture is
# taken of the window (the full-screen one covers the screen) through its own colormap.
# At depth 24 it is the whole screen.
take_picture() {
    local source=(-root)
    [ "$E2E_DEPTH" = 8 ] && source=(-id "$1")
    xwd "${source[@]}" -silent | convert xwd:- "png:$2" ||
        fail "could not take a picture of $DISPLAY (${source[*]})"
}

# press_key WINDOW KEY: a key pressed and released in that X window; 1 when xdotool
# could not press it. xdotool presses the key in the X server itself when the window
# has the focus, but sends the release as an event to the window when that has lost
# the focus or is gone (the press closed it); the key would stay held and repeat into
# the next window. So the key is also released in the server.
press_key() {
    xdotool keydown --window "$1" "$2" 2>/dev/null || return 1
    xdotool keyup --window "$1" "$2" 2>/dev/null
    xdotool keyup "$2" 2>/dev/null
    return 0
}

# store_speed KIND VALUE: Speed stored as KIND (dword, text, qword or binary, the bytes
# in hexadecimal) with VALUE, as reg add takes it (tools/lib/common.sh); 1 when reg add
# failed.
store_speed() {
    local type
    case $1 in
        dword) type=REG_DWORD ;;
        text) type=REG_SZ ;;
        qword) type=REG_QWORD ;;
        binary) type=REG_BINARY ;;
        *) fail "no kind of stored Speed '$1'" ;;
    esac
    quibel_store_speed "$2" "$type"
}

# The stored Speed as a decimal number, "type REG_..." when it is not a REG_DWORD, or
# "none".
stored_speed() {
    local out
    out=$(wine reg query "$QUIBEL_SETTINGS_KEY" /v Speed </dev/null 2>/dev/null | tr -d '\r')
    if [[ $out =~ Speed[[:space:]]+REG_DWORD[[:space:]]+0x([0-9a-fA-F]+) ]]; then
        echo $((16#${BASH_REMATCH[1]}))
    elif [[ $out =~ Speed[[:space:]]+([A-Z_]+) ]]; then
        echo "type ${BASH_REMATCH[1]}"
    else
        echo none
    fi
}

forget_settings() {
    wine reg delete "$QUIBEL_SETTINGS_KEY" /f </dev/null >/dev/null 2>&1
    [ "$(stored_speed)" = none ] || fail "could not delete $QUIBEL_SETTINGS_KEY"
}

# settings_state: the values stored, to be compared before and after a run. (A read
# makes the settings' key when it is missing, on purpose: CWinApp::GetProfileInt.)
settings_state() {
    wine reg query "$QUIBEL_SETTINGS_KEY" </dev/null 2>/dev/null | tr -d '\r' | grep ' REG_'
}

# preview_host_start LIFETIME_MS LINGER_MS: a preview host (preview-host), whose
# preview area lives LIFETIME_MS; sets HOST_PID, HOST_OUT, AREA (the area's handle, in
# decimal) and AREA_SIZE (its client area, "WIDTHxHEIGHT"). 1 when it printed no
# handle within 10 s.
preview_host_start() {
    HOST_OUT=$E2E_WORK/host$E2E_RUNS.$RANDOM
    wine "$E2E_HELPERS/preview-host.exe" "$@" </dev/null >"$HOST_OUT" 2>&1 &
    HOST_PID=$!
    track "$HOST_PID"
    AREA='' AREA_SIZE=''
    await_line "$HOST_OUT" '^[0-9]+$' 10 || return 1
    AREA=$LINE
    local info
    info=$(helper e2e-window-info "$AREA")
    [[ $info =~ ^window\ $AREA\ pid\ [0-9]+\ client\ ([0-9]+)\ ([0-9]+) ]] ||
        fail "no preview area $AREA: $(tr '\n' '|' <<<"$info")"
    AREA_SIZE=${BASH_REMATCH[1]}x${BASH_REMATCH[2]}
}

# preview_child AREA: "ID WIDTHxHEIGHT+X+Y" of the first child of the preview area when
# it is visible, or nothing. Wine shows no X window for a child that belongs to another
# process, so the area is looked at as the system sees it (e2e-window-info).
preview_child() {
    local child id visible left top right bottom
    child=$(helper e2e-window-info "$1" | grep '^child [0-9]') || return 0
    read -r _ id _ _ _ visible _ _ _ _ _ left top right bottom <<<"$child"
    [ "$visible" = 1 ] && echo "$id $((right - left))x$((bottom - top))+$left+$top"
}

# desktop_window: the handle of the desktop window, which stays while the desktop is
# held (hold_desktop), or nothing when it does not cover the screen.
desktop_window() {
    local info
    hold_desktop
    info=$(helper e2e-window-info desktop | head -n 1)
    [[ $info =~ ^window\ ([0-9]+)\ pid\ [0-9]+\ client\ $E2E_SCREEN_W\ $E2E_SCREEN_H$ ]] &&
        echo "${BASH_REMATCH[1]}"
}

# expect_no_window HANDLE: no window has that handle here.
expect_no_window() {
    local info
    info=$(helper e2e-window-info "$1")
    [ "$info" = "window $1 none" ] || fail "$1 is a window here: $info"
}
