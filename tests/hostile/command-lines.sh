#!/bin/bash
# command-lines.sh DEPTH QUIBEL.SCR PREVIEW-HOST.EXE E2E-WINDOW-INFO.EXE
# Quibel.scr run with odd and hostile command lines. Each case ends with the exit
# code and the window its mode calls for, seen from outside: the settings dialog
# (closed with Escape), the full-screen window over the whole screen (closed with a
# key), a preview inside a real preview host (ended when the host destroys its
# windows), or no window at all. Prints a table of every case; fails when any case
# differs from what it should do.
set -u
. "$(dirname "$0")/../e2e/e2e-lib.sh" "$1" || exit 2
. "$(dirname "$0")/hostile-lib.sh"
scr=$2
host_exe=$3
info_exe=$4
screen_size=$QUIBEL_SCREEN
host_lifetime_ms=3000
# What Windows, and so Wine, allows on a command line: 32767 characters in all.
fits=32000
too_long=65536

. "$(dirname "$0")/../lib/table.sh"
row_format='%-3s %-40s %-9s %-5s %-26s %6s  %s'

# one_case WANT ARGS...: WANT is settings, full, none, refused (the system does not
# start the program) or preview (an argument @H@ stands for the host's handle). An
# argument @D@ stands for the desktop window's handle.
one_case() {
    local want=$1
    shift
    local args=("$@") label="" arg host_pid="" handle="" out=$E2E_WORK/case.out
    if [ "$want" = preview ]; then
        launch "$E2E_WORK/host.out" "$host_exe" "$host_lifetime_ms"
        host_pid=$LAUNCHED_PID
        handle=$(host_handle "$E2E_WORK/host.out" 10)
        [ -n "$handle" ] || { problem "the preview host printed no handle"; return; }
        args=("${args[@]//@H@/$handle}")
    fi
    args=("${args[@]//@D@/$DESKTOP}")
    for arg in "${args[@]}"; do
        label+="$(shown "$arg") "
    done
    [ ${#args[@]} = 0 ] && label="(no argument)"
    launch "$out" "$scr" "${args[@]}"
    local pid=$LAUNCHED_PID start_ms=$LAUNCHED_MS seen="none" end_limit=10
    case $want in
        settings | full)
            await_window "$pid" 20
            if [ -n "$FOUND_WINDOW" ]; then
                seen="window $(window_size "$FOUND_WINDOW")"
                [ "$want" = settings ] && seen="dialog $(window_size "$FOUND_WINDOW")"
                sleep 0.3
                key_to "$FOUND_WINDOW" Escape
            fi
            ;;
        preview)
            local limit_ms=$(($(now_ms) + host_lifetime_ms - 500)) child=""
            while [ -z "$child" ] && [ "$(now_ms)" -lt "$limit_ms" ]; do
                child=$(preview_child "$info_exe" "$handle")
                sleep 0.1
            done
            [ -n "$child" ] && seen="preview in host $handle"
            ;;
        none | refused)
            # Any window that shows while it runs counts.
            while kill -0 "$pid" 2>/dev/null; do
                [ -n "$(visible_window "$pid")" ] && seen="window (unexpected)"
                [ $(($(now_ms) - start_ms)) -gt 5000 ] && break
                sleep 0.01
            done
            end_limit=5
            ;;
    esac
    await_end "$pid" "$end_limit"
    local code=$ENDED_CODE took=$((ENDED_MS - start_ms))
    [ -n "$host_pid" ] && await_end "$host_pid" 10
    local left
    left=$(processes_left "$pid")
    [ -n "$left" ] && problem "$label: left behind: $left"

    local want_code=0 want_seen
    case $want in
        settings) want_seen="dialog" ;;
        full) want_seen="window ${screen_size}" ;;
        preview) want_seen="preview in host" ;;
        none) want_seen="none" ;;
        refused) want_seen="none" want_code=1 ;;
    esac
    NCASE=$((NCASE + 1))
    local verdict=ok
    if [ "$code" != "$want_code" ] || [[ $seen != "$want_seen"* ]]; then
        verdict="WRONG: want exit $want_code, $want_seen"
        problem "$label: exit $code, $seen; want exit $want_code, $want_seen"
    fi
    row "$NCASE" "$label" "$want" "$code" "$seen" "$took" "$verdict"
}

NCASE=0
long_s="s$(long_x $((fits - 1)))"
long_q="q$(long_x $((fits - 1)))"
long_digits=$(long_x "$fits" 9)
huge_s="s$(long_x $((too_long - 1)))"
huge_digits=$(long_x "$too_long" 9)

# Wine's desktop window is the first window its server makes: 0x10020. It is taken
# only when that window covers the screen.
DESKTOP=65568
desktop_info=$(wine "$info_exe" $DESKTOP </dev/null 2>/dev/null | tr -d '\r' | head -n 1)
[[ $desktop_info =~ ^window\ $DESKTOP\ pid\ [0-9]+\ client\ ${screen_size/x/ }$ ]] || DESKTOP=
check "no window named 4711 exists here"
[ "$(wine "$info_exe" 4711 </dev/null 2>&1 | tr -d '\r')" = "window 4711 none" ] ||
    problem "4711 is a window here"

windows_case() { one_case "$1" "${@:3}"; }
command_line_rows windows_case
# The desktop is a window too, but one that is never destroyed: a preview there
# would cover the screen and never end, so none is made.
if [ -n "$DESKTOP" ]; then
    one_case none "/p" "@D@"
else
    echo "no case '/p DESKTOP': window $DESKTOP is not the desktop here ($desktop_info)"
fi

echo
# shellcheck disable=SC2059
printf "$row_format\n" "#" "arguments" "want" "exit" "seen" "ms" "verdict"
printf '%s\n' "${TABLE[@]}"
echo
echo "'refused': the system does not start a program whose command line is longer than 32767 characters"
finish "$NCASE command lines: each ends with its exit code and the window its mode calls for"
