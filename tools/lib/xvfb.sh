# shellcheck shell=bash
# shellcheck source-path=SCRIPTDIR
# shellcheck disable=SC2034 # the scripts that source this file read what it sets
# Sourced: a virtual X display (Xvfb) alone, no Wine. The caller sets DISPLAY and names
# a run folder, where the server's process id and log are kept:
#   display_x_open RUN SIZE DEPTH [OPTION...]  the X server started into RUN, started
#                                   if it runs not, with Xvfb's OPTIONs
#   display_x_stop RUN              that server ended, and waited for
#   display_pid RUN xvfb            its process id
# A failed start says why in DISPLAY_PROBLEM. tools/lib/display.sh adds Wine to it.
. "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/common.sh"

DISPLAY_PROBLEM=

display_pid() { cat "$1/$2.pid" 2>/dev/null; }

# Whether the process runs: one that has ended may stay a zombie until its parent
# (here often init, which takes its time) collects it.
display_running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

display_lock_pid() { tr -d ' ' <"/tmp/.X${DISPLAY#:}-lock" 2>/dev/null; }

# Whether an X server holds $DISPLAY: a socket alone may be left by a killed one.
display_x_alive() {
    [ -S "/tmp/.X11-unix/X${DISPLAY#:}" ] && display_running "$(display_lock_pid)"
}

# Whether the X server on $DISPLAY is the one started into RUN.
display_x_ours() {
    local pid
    pid=$(display_pid "$1" xvfb)
    [ -n "$pid" ] && [ "$(display_lock_pid)" = "$pid" ]
}

# display_await_end PID: waits up to 5 s for the process to end.
display_await_end() {
    for _ in $(seq 100); do
        display_running "$1" || return 0
        sleep 0.05
    done
    return 1
}

# display_x_start RUN SIZE DEPTH [OPTION...]: an X server of its own session on
# $DISPLAY, ready once a client can connect.
display_x_start() {
    local run=$1 size=$2 depth=$3 number=${DISPLAY#:} pid
    shift 3
    rm -f "/tmp/.X11-unix/X$number" "/tmp/.X$number-lock"
    setsid Xvfb "$DISPLAY" -screen 0 "${size}x$depth" -nolisten tcp -ac "$@" </dev/null \
        >"$run/xvfb.log" 2>&1 &
    pid=$!
    echo "$pid" >"$run/xvfb.pid"
    for _ in $(seq 100); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        display_running "$pid" || break
        sleep 0.05
    done
    DISPLAY_PROBLEM="Xvfb did not start on $DISPLAY: $(tail -n 5 "$run/xvfb.log" | tr '\n' ' ')"
    return 1
}

# display_x_open RUN SIZE DEPTH [OPTION...]: on $DISPLAY an X server of SIZE
# (WIDTHxHEIGHT) at DEPTH bits, kept when the one started into RUN still runs. Returns
# 1 when it does not start, 2 when an X server started elsewhere holds the display
# (never shared).
display_x_open() {
    if display_x_alive && ! display_x_ours "$1"; then
        DISPLAY_PROBLEM="display $DISPLAY is taken by an X server started elsewhere"
        return 2
    fi
    mkdir -p "$1"
    display_x_alive || display_x_start "$@"
}

# display_x_stop RUN: the X server started into RUN.
display_x_stop() {
    local pid
    pid=$(display_pid "$1" xvfb)
    # Only the X server itself: the number may have been given to another process.
    if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
        kill "$pid" 2>/dev/null
        display_await_end "$pid"
    fi
    rm -f "$1/xvfb.pid"
}
