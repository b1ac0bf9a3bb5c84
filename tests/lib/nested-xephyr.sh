# shellcheck shell=bash
# shellcheck disable=SC2034 # the scripts that source this file read what it sets
# shellcheck source-path=SCRIPTDIR
# Sourced by the native scripts that need an X screen the test display cannot be: an
# Xephyr inside an Xvfb of the script's own on the spare display (QUIBEL_X_SPARE_DISPLAY,
# which CTest sets), Xephyr's display 10 above it (NESTED_HOST, NESTED_DISPLAY). Skips
# when Xephyr is not installed. The caller ends both with nested_stop.
. "$E2E_LIB/../../tools/lib/xvfb.sh"

command -v Xephyr >/dev/null || skip "Xephyr is not installed (tools/setup-debian installs xserver-xephyr)"
[ -n "${QUIBEL_X_SPARE_DISPLAY:-}" ] || fail "QUIBEL_X_SPARE_DISPLAY is not set (the tests run through CTest)"
NESTED_HOST=$QUIBEL_X_SPARE_DISPLAY
NESTED_DISPLAY=:$((${NESTED_HOST#:} + 10))
XEPHYR_PID=

# nested_start HOST_SIZE XEPHYR_OPTION...: the Xvfb of HOST_SIZE at depth 24, and in it
# an Xephyr with the options, answering within 10 s; DISPLAY names Xephyr's display
# from then on. Fails when either does not start.
nested_start() {
    local host_size=$1 run=$E2E_WORK/xephyr limit_ms
    shift
    DISPLAY=$NESTED_HOST display_x_open "$E2E_WORK/xvfb" "$host_size" 24 || fail "$DISPLAY_PROBLEM"
    export DISPLAY=$NESTED_DISPLAY
    if display_x_alive; then
        fail "display $NESTED_DISPLAY is taken by an X server started elsewhere"
    fi
    rm -f "/tmp/.X11-unix/X${NESTED_DISPLAY#:}" "/tmp/.X${NESTED_DISPLAY#:}-lock"
    mkdir -p "$run"
    DISPLAY=$NESTED_HOST setsid Xephyr "$NESTED_DISPLAY" "$@" -nolisten tcp -ac \
        </dev/null >"$run/xephyr.log" 2>&1 &
    XEPHYR_PID=$!
    limit_ms=$(($(now_ms) + 10000))
    until xdpyinfo >/dev/null 2>&1; do
        display_running "$XEPHYR_PID" || fail "Xephyr ended: $(tail -n 5 "$run/xephyr.log" | tr '\n' '|')"
        [ "$(now_ms)" -gt "$limit_ms" ] && fail "Xephyr did not answer within 10 s"
        sleep 0.05
    done
}

# nested_stop: Xephyr ended and waited for, its socket and lock file gone, then the Xvfb.
nested_stop() {
    if [ -n "$XEPHYR_PID" ] && [ "$(cat "/proc/$XEPHYR_PID/comm" 2>/dev/null)" = Xephyr ]; then
        kill "$XEPHYR_PID" 2>/dev/null
        display_await_end "$XEPHYR_PID"
    fi
    [ -n "$XEPHYR_PID" ] && rm -f "/tmp/.X11-unix/X${NESTED_DISPLAY#:}" "/tmp/.X${NESTED_DISPLAY#:}-lock"
    DISPLAY=$NESTED_HOST display_x_stop "$E2E_WORK/xvfb"
}
