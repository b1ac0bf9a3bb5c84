# shellcheck shell=bash
# shellcheck source-path=SCRIPTDIR
# Sourced: a virtual X display (Xvfb, tools/lib/xvfb.sh) with the wineserver of one Wine
# prefix, started and stopped together. The caller sets DISPLAY and names a run folder,
# where the process ids and the X server's log are kept:
#   display_prefix DEPTH PREFIX            the Wine environment of PREFIX, made if need be
#   display_start RUN SIZE DEPTH [PROBE...] the X server and a fresh wineserver
#   display_stop RUN                       both ended, and waited for
#   display_pid RUN xvfb|wineserver        the process id of either
# A failed start says why in DISPLAY_PROBLEM.
display_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$display_lib/xvfb.sh"

# How many times display_start tries before it gives up.
QUIBEL_DISPLAY_ATTEMPTS=${QUIBEL_DISPLAY_ATTEMPTS:-3}

# display_prefix DEPTH PREFIX: the Wine environment of PREFIX, which is made with the
# settings of the tests' prefixes when it has no stamp.
display_prefix() {
    quibel_wine_env "$2"
    [ -f "$2/$QUIBEL_PREFIX_STAMP" ] || "$display_lib/../make-wine-prefix" "$1" "$2"
}

# display_wine_start RUN: a new persistent wineserver for $WINEPREFIX, in a session of
# its own and with all three standard streams on /dev/null, so that it holds none of
# the caller's pipes (a test runner waits for those to close).
display_wine_start() {
    local pid
    wineserver -k </dev/null >/dev/null 2>&1
    wineserver -w </dev/null >/dev/null 2>&1
    setsid wineserver -f -p </dev/null >/dev/null 2>&1 &
    pid=$!
    echo "$pid" >"$1/wineserver.pid"
    # A Wine program started before the server listens starts a server of its own,
    # and this one then ends. The server listens in the folder it works in.
    for _ in $(seq 100); do
        [ -S "/proc/$pid/cwd/socket" ] && break
        display_running "$pid" || break
        sleep 0.05
    done
    # Wine's first program starts its background services.
    wine cmd /c exit </dev/null >/dev/null 2>&1
    display_running "$pid" && return 0
    DISPLAY_PROBLEM="the wineserver did not stay up"
    return 1
}

# One try of display_start; 2 when another X server holds the display.
display_start_once() {
    local run=$1 size=$2 depth=$3
    shift 3
    # Wine's services of an earlier X server would keep talking to the dead one.
    display_x_alive || wineserver -k </dev/null >/dev/null 2>&1
    display_x_open "$run" "$size" "$depth" || return
    display_wine_start "$run" || return 1
    if [ $# -gt 0 ] && ! wine "$@" </dev/null >/dev/null 2>&1; then
        DISPLAY_PROBLEM="Wine does not see $DISPLAY"
        return 1
    fi
}

# display_start RUN SIZE DEPTH [PROBE ARGS...]: on $DISPLAY an X server of SIZE
# (WIDTHxHEIGHT) at DEPTH bits, kept when the one started into RUN still runs, and a
# new wineserver for $WINEPREFIX. PROBE, a Windows program that exits 0 once it can
# open a window there, checks the start. A failed start is stopped and made again, up to
# QUIBEL_DISPLAY_ATTEMPTS tries in all: after a killed X server and wineserver, Wine
# may not see the next display (measured at depth 8), and a wineserver may not come
# up. Returns 1 when the last try failed too, 2 at once when an X server started
# elsewhere holds the display.
display_start() {
    local run=$1 attempt status
    mkdir -p "$run"
    for attempt in $(seq "$QUIBEL_DISPLAY_ATTEMPTS"); do
        display_start_once "$@"
        status=$?
        [ "$status" = 1 ] || return "$status"
        [ "$attempt" = "$QUIBEL_DISPLAY_ATTEMPTS" ] && break
        echo "$DISPLAY_PROBLEM: starting the display and Wine again" >&2
        display_stop "$run"
    done
    DISPLAY_PROBLEM="$DISPLAY_PROBLEM ($QUIBEL_DISPLAY_ATTEMPTS tries)"
    return 1
}

# display_stop RUN: the wineserver of $WINEPREFIX and the X server started into RUN.
display_stop() {
    local pid
    wineserver -k </dev/null >/dev/null 2>&1
    pid=$(display_pid "$1" wineserver)
    [ -n "$pid" ] && display_await_end "$pid"
    display_x_stop "$1"
    rm -f "$1/wineserver.pid"
}
