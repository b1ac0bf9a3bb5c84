# shellcheck shell=bash
# shellcheck disable=SC2034 # the scripts that source this file read what it sets
# Sourced by the native scripts that check how the program ended: run through the helper
# exit-status, which tells a process a signal killed (WIFSIGNALED) apart from one that
# exited with 128+N.

WATCHED_PID=

# The program, if a failure left it running: it is exit-status's child, not ours.
stop_watched() { [ -n "$WATCHED_PID" ] && kill -KILL "$WATCHED_PID" 2>/dev/null; }
E2E_CLEANUPS+=(stop_watched)

# start_watched ARGS...: the program started as start_program starts it, through
# exit-status; E2E_PID is the program itself, STATUS_FILE what exit-status writes and
# WATCHER_PID exit-status.
start_watched() {
    STATUS_FILE=$E2E_WORK/status$((E2E_RUNS + 1))
    : >"$STATUS_FILE"
    E2E_COMMAND=("$E2E_HELPERS/exit-status" "$STATUS_FILE" "$E2E_PROGRAM")
    start_program "$@"
    E2E_COMMAND=("$E2E_PROGRAM")
    WATCHER_PID=$E2E_PID
    await_line "$STATUS_FILE" '^pid [0-9]+$' 10 || fail "'$*': exit-status did not start it"
    E2E_PID=${LINE#pid } WATCHED_PID=${LINE#pid }
}

# ended_by CASE SIGNAL CUE_MS: the program ended by SIGNAL (a name) within
# E2E_END_LIMIT_MS of its cue, and wrote nothing to stderr.
ended_by() {
    local number took
    number=$(kill -l "$2")
    await_line "$STATUS_FILE" '^(signal|exit) [0-9]+$' 5 ||
        fail "$1: still running 5 s after SIG$2"
    took=$((LINE_MS - $3))
    echo "$1: ended $took ms after SIG$2: $LINE"
    [ "$LINE" = "signal $number" ] || fail "$1: $LINE, not ended by signal $number (SIG$2)"
    [ "$took" -le "$E2E_END_LIMIT_MS" ] || fail "$1: took $took ms to end, more than $E2E_END_LIMIT_MS"
    wait "$WATCHER_PID"
    WATCHED_PID=
    expect_quiet_errors "$1" "$E2E_ERR"
}
