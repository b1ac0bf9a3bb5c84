# shellcheck shell=bash
# shellcheck disable=SC2034 # the scripts that source this file read what it sets
# shellcheck source-path=SCRIPTDIR
# Sourced by the native scripts whose cases damage or kill their X server: a private X
# server on the spare display (QUIBEL_X_SPARE_DISPLAY, which CTest sets), at the
# test's depth and screen size, started through tools/lib/xvfb.sh. It keeps its state
# when its last client goes (-noreset), so that what a run leaves behind can be seen,
# and is ended at exit whatever became of the script.
. "$E2E_LIB/../../tools/lib/xvfb.sh"
PRIVATE_RUN=

# private_server_start [DEPTH]: at DEPTH (default the test's); sets PRIVATE_DISPLAY
# and PRIVATE_PID; 1 when it did not start
# (DISPLAY_PROBLEM says why). Started from a subshell, the server is no job of this
# shell, which would otherwise report its kill.
private_server_start() {
    PRIVATE_DISPLAY=${QUIBEL_X_SPARE_DISPLAY:?the spare display (the tests run through CTest)}
    PRIVATE_RUN=$E2E_WORK/private-server
    local problem
    problem=$(DISPLAY=$PRIVATE_DISPLAY display_x_open "$PRIVATE_RUN" \
        "${E2E_SCREEN_W}x$E2E_SCREEN_H" "${1:-$E2E_DEPTH}" -noreset >/dev/null 2>&1 ||
        echo "$DISPLAY_PROBLEM")
    [ -z "$problem" ] || { DISPLAY_PROBLEM=$problem; return 1; }
    PRIVATE_PID=$(display_pid "$PRIVATE_RUN" xvfb)
}

# private_server_stop: the private server ended, and waited for.
private_server_stop() {
    [ -n "$PRIVATE_RUN" ] && DISPLAY=$PRIVATE_DISPLAY display_x_stop "$PRIVATE_RUN"
}
E2E_CLEANUPS+=(private_server_stop)
