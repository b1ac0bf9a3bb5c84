# shellcheck shell=bash
# Sourced by the hostile-input scripts after tests/e2e/e2e-lib.sh: runs of Quibel.scr
# that look for its window from outside, close it, and note what happened without
# ending the script, so that a whole table of cases is run and shown.

HOSTILE_FAILURES=0
# Every process these scripts started, ended at exit if still there.
HOSTILE_PIDS=()

hostile_cleanup() {
    local pid
    for pid in "${HOSTILE_PIDS[@]}"; do
        kill "$pid" 2>/dev/null
    done
    e2e_cleanup
}
trap hostile_cleanup EXIT

# problem TEXT: a check that failed; the script goes on and fails at the end.
problem() {
    echo "FAIL (depth $E2E_DEPTH): $*"
    HOSTILE_FAILURES=$((HOSTILE_FAILURES + 1))
    E2E_FAILED=1
}

finish() {
    if [ "$HOSTILE_FAILURES" = 0 ]; then
        passed "$*"
        exit 0
    fi
    echo "$HOSTILE_FAILURES check(s) failed"
    exit 1
}

# launch OUT PROGRAM ARGS...: starts a Windows program in the background in a session
# of its own, output to OUT; sets LAUNCHED_PID (the Unix process, which Wine's
# windows name in _NET_WM_PID, and the session's id) and LAUNCHED_MS.
launch() {
    local out=$1
    shift
    LAUNCHED_MS=$(now_ms)
    setsid wine "$@" </dev/null >"$out" 2>&1 &
    LAUNCHED_PID=$!
    HOSTILE_PIDS+=("$LAUNCHED_PID")
}

# visible_window PID: the first visible X window of that process, or nothing.
visible_window() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1; }

# await_window PID SECONDS: sets FOUND_WINDOW to the process's first visible X window
# within the time, or to nothing when none appeared or the process ended first.
await_window() {
    local limit_ms=$(($(now_ms) + $2 * 1000))
    FOUND_WINDOW=
    while kill -0 "$1" 2>/dev/null && [ "$(now_ms)" -le "$limit_ms" ]; do
        FOUND_WINDOW=$(visible_window "$1")
        [ -n "$FOUND_WINDOW" ] && return
        sleep 0.05
    done
    FOUND_WINDOW=$(visible_window "$1")
}

# await_end PID SECONDS: sets ENDED_CODE (the exit code, or "running" when the
# process is still there after the time, which is then killed) and ENDED_MS.
await_end() {
    local limit_ms=$(($(now_ms) + $2 * 1000))
    while kill -0 "$1" 2>/dev/null; do
        if [ "$(now_ms)" -gt "$limit_ms" ]; then
            ENDED_CODE=running
            ENDED_MS=$(now_ms)
            kill "$1" 2>/dev/null
            wait "$1" 2>/dev/null
            return
        fi
        sleep 0.01
    done
    ENDED_MS=$(now_ms)
    wait "$1"
    ENDED_CODE=$?
}

# key_to WINDOW KEY: a key pressed and released in that X window, and released in
# the server too (the press may close the window before the release reaches it).
key_to() {
    xdotool keydown --window "$1" "$2" 2>/dev/null
    xdotool keyup --window "$1" "$2" 2>/dev/null
    xdotool keyup "$2" 2>/dev/null
}

# window_size WINDOW: "WIDTHxHEIGHT" of an X window.
window_size() {
    xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/^ *Geometry: *//p'
}

# processes_left SESSION: the processes of Quibel.scr still in the session that launch
# made, one "PID COMMAND" a line; nothing when none is left.
processes_left() { pgrep -a -s "$1" -f 'Quibel\.scr' 2>/dev/null; }

# host_handle OUT SECONDS: the preview area's handle, the preview host's first line.
host_handle() {
    local limit_ms=$(($(now_ms) + $2 * 1000)) line
    while [ "$(now_ms)" -le "$limit_ms" ]; do
        line=$(tr -d '\r' <"$1" | head -n 1)
        [[ $line =~ ^[0-9]+$ ]] && { echo "$line"; return; }
        sleep 0.02
    done
}

# preview_child INFO_EXE HANDLE: "PID" of the first child in that window, or nothing.
preview_child() {
    local info
    info=$(wine "$1" "$2" </dev/null 2>/dev/null | tr -d '\r')
    sed -n 's/^child [0-9]* pid \([0-9]*\) visible 1 .*/\1/p' <<<"$info"
}
