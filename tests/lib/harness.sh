# shellcheck shell=bash
# shellcheck source-path=SCRIPTDIR
# shellcheck disable=SC2034 # the scripts that source this file read what it sets
# Sourced first by every end-to-end and hostile script, which CTest runs as
#   SCRIPT DEPTH BUILD PROGRAM HELPERS
# and which passes its arguments on: . "$(dirname "$0")/../lib/harness.sh" "$@"
# BUILD is wine (Quibel.scr under Wine on the test display of DEPTH) or native (quibel
# on the native X display of DEPTH, which CTest names in DISPLAY); PROGRAM is the built
# program and HELPERS the folder of that build's programs of tests/helpers. The build's
# adapter (adapters/BUILD.sh) says how the program is started, how its window is found,
# its picture taken and its settings stored; the rest is the same for both builds.
# The work folder, $E2E_WORK, is removed when the script passes or skips, and kept (and
# named) when it fails. Every process the script started is ended at exit.

E2E_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$E2E_LIB/report.sh"

E2E_DEPTH=${1:?depth}
E2E_BUILD=${2:?build: wine or native}
E2E_PROGRAM=${3:?the built program}
E2E_HELPERS=${4:?the folder of the helper programs}
[ -f "$E2E_LIB/adapters/$E2E_BUILD.sh" ] || fail "no build '$E2E_BUILD': wine or native"
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/quibel-$E2E_BUILD-$(basename "$0" .sh).XXXXXX")
# The program started last; every other process started; functions run at exit.
E2E_PID=
E2E_PIDS=()
E2E_CLEANUPS=()
E2E_RUNS=0
# NAME=VALUE words for the program's environment.
E2E_ENV=()
# How soon after its cue (an input, a signal, its window's end) the program must be gone.
E2E_END_LIMIT_MS=1000

e2e_cleanup() {
    local status=$? pid cleanup
    for pid in "${E2E_PIDS[@]}"; do
        is_our_child "$pid" || continue
        # Its status is of no interest, nor the shell's note that it was killed.
        disown "$pid" 2>/dev/null
        kill -KILL "$pid" 2>/dev/null
    done
    for cleanup in "${E2E_CLEANUPS[@]}"; do
        "$cleanup"
    done
    if [ "$status" = 0 ] || [ "$status" = "$E2E_SKIP" ]; then
        rm -rf "$E2E_WORK"
    else
        echo "kept: $E2E_WORK"
    fi
}
trap e2e_cleanup EXIT

# Whether PID is still a child of this shell: a number may have been given anew.
is_our_child() {
    local stat fields
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    read -r -a fields <<<"${stat##*) }"
    [ "${fields[1]}" = "$$" ]
}

# track PID: a process ended at exit if it still runs.
track() { E2E_PIDS+=("$1"); }

. "$E2E_LIB/x.sh"
# shellcheck source=adapters/wine.sh
. "$E2E_LIB/adapters/$E2E_BUILD.sh"
expect_display

# start_program ARGS...: the program in the background as its build runs it
# (E2E_COMMAND), in a session of its own and with the signals' default actions (as from a
# terminal: a script's background jobs would ignore SIGINT), with E2E_ENV. Its output
# goes to $E2E_OUT and $E2E_ERR; the process id is $E2E_PID, the start time
# $E2E_START_MS, the command line $E2E_ARGS, the top-level windows before the start
# $E2E_BEFORE (top_windows).
start_program() {
    E2E_RUNS=$((E2E_RUNS + 1))
    E2E_OUT=$E2E_WORK/run$E2E_RUNS.out
    E2E_ERR=$E2E_WORK/run$E2E_RUNS.err
    E2E_ARGS=$*
    E2E_BEFORE=$(top_windows)
    E2E_START_MS=$(now_ms)
    setsid env --default-signal "${E2E_ENV[@]}" "${E2E_COMMAND[@]}" "$@" </dev/null >"$E2E_OUT" \
        2>"$E2E_ERR" &
    E2E_PID=$!
    track "$E2E_PID"
}

still_running() { [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; }

# fail_ended WHAT: the program started last has ended too soon: a failure that says
# with which exit code, and what it wrote to stderr.
fail_ended() {
    local code
    wait "$E2E_PID"
    code=$?
    fail "'$E2E_ARGS' ended (exit code $code) $*: $(head -c 300 "$E2E_ERR" | tr '\n' '|')"
}

# find_screen_window SECONDS: E2E_WINDOW, the program's window over the whole screen,
# once it is there (program_window); fails when none comes in time or the program
# ends first.
find_screen_window() {
    local limit_ms=$(($(now_ms) + $1 * 1000)) window
    E2E_WINDOW=
    while true; do
        window=$(program_window)
        if [ "${window#* }" = "${E2E_SCREEN_W}x${E2E_SCREEN_H}+0+0" ]; then
            E2E_WINDOW=${window%% *}
            return
        fi
        still_running || fail_ended "before a window covered the screen"
        [ "$(now_ms)" -gt "$limit_ms" ] &&
            fail "'$E2E_ARGS': no window covers the screen within $1 s (its window: '$window')"
        sleep 0.02
    done
}

# start_full_screen X Y: /s running, with the pointer at (X, Y) before it starts (so that
# its first mouse message records it there and nothing closes the window), and its
# window over the screen in E2E_WINDOW.
start_full_screen() {
    place_pointer "$1" "$2"
    start_program /s
    find_screen_window 10
    sleep 0.3
}

# await_program_window PID SECONDS: FOUND_WINDOW, "ID WIDTHxHEIGHT+X+Y" of the first
# window of the process that shows within the time (program_window), or nothing when
# none did or the process ended first. Never fails.
await_program_window() {
    local limit_ms=$(($(now_ms) + $2 * 1000))
    FOUND_WINDOW=
    while kill -0 "$1" 2>/dev/null && [ "$(now_ms)" -le "$limit_ms" ]; do
        FOUND_WINDOW=$(program_window "$1")
        [ -n "$FOUND_WINDOW" ] && return
        sleep 0.02
    done
}

# await_preview_child NAME AREA LIMIT_MS: CHILD, "ID WIDTHxHEIGHT+X+Y" of the program's
# window in the preview area AREA (preview_child), once it is there; fails when none
# comes before LIMIT_MS (a now_ms time) or the program ends first.
await_preview_child() {
    until CHILD=$(preview_child "$2") && [ -n "$CHILD" ]; do
        still_running || fail_ended "$1: without a preview"
        [ "$(now_ms)" -gt "$3" ] && fail "$1: no visible child in the preview area $2 in time"
        sleep 0.05
    done
    echo "$1: child $CHILD of the preview area $2, $(($(now_ms) - E2E_START_MS)) ms after the start"
}

# await_exit SECONDS: waits for the program started last; sets E2E_EXIT_CODE and
# E2E_END_MS. Fails when it is still running by then, or when it wrote what its build
# must not write (expect_quiet_errors).
await_exit() {
    local limit_ms=$(($(now_ms) + $1 * 1000))
    while kill -0 "$E2E_PID" 2>/dev/null; do
        [ "$(now_ms)" -gt "$limit_ms" ] &&
            fail "'$E2E_ARGS' is still running $1 s after it was told to end"
        sleep 0.01
    done
    E2E_END_MS=$(now_ms)
    wait "$E2E_PID"
    E2E_EXIT_CODE=$?
    E2E_PID=
    expect_quiet_errors "'$E2E_ARGS'" "$E2E_ERR"
}

# ends_in_time CASE CUE_MS: the program ends with exit code 0 within E2E_END_LIMIT_MS
# of its cue (given at CUE_MS); the time it took is printed.
ends_in_time() {
    await_exit 5
    local took=$((E2E_END_MS - $2))
    echo "$1: ended $took ms after, exit code $E2E_EXIT_CODE"
    [ "$E2E_EXIT_CODE" = 0 ] || fail "$1: exit code $E2E_EXIT_CODE, not 0"
    [ "$took" -le "$E2E_END_LIMIT_MS" ] || fail "$1: took $took ms to end, more than $E2E_END_LIMIT_MS"
}

# await_end PID SECONDS: sets ENDED_CODE (the exit code, or "running" when the process
# is still there after the time; it is then killed) and ENDED_MS. Never fails.
await_end() {
    local limit_ms=$(($(now_ms) + $2 * 1000))
    while kill -0 "$1" 2>/dev/null; do
        if [ "$(now_ms)" -gt "$limit_ms" ]; then
            ENDED_CODE=running
            ENDED_MS=$(now_ms)
            kill -KILL "$1" 2>/dev/null
            wait "$1" 2>/dev/null
            return
        fi
        sleep 0.01
    done
    ENDED_MS=$(now_ms)
    wait "$1"
    ENDED_CODE=$?
}

# processes_left SESSION: the processes of the program still in the session that
# start_program made, one "PID COMMAND" a line; nothing when none is left.
processes_left() { pgrep -a -s "$1" -f "$E2E_PROGRAM_PATTERN" 2>/dev/null; }

# sanitizer_report FILE: the first line of an AddressSanitizer, LeakSanitizer or
# UndefinedBehaviorSanitizer report in FILE (the linux-asan build writes them to
# stderr), or nothing.
sanitizer_report() {
    grep -m 1 -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|UndefinedBehaviorSanitizer|SUMMARY: .*Sanitizer' "$1"
}

# lines_of FILE: how many lines the file holds (a last line without its newline counts).
lines_of() { awk 'END { print NR }' "$1"; }

# await_line OUT PATTERN SECONDS: the first line of a helper's output OUT that matches,
# in LINE, and when it was first seen, in LINE_MS; 1 when none came in time.
await_line() {
    local limit_ms=$(($(now_ms) + $3 * 1000))
    while true; do
        LINE=$(tr -d '\r' <"$1" | grep -m 1 -E "$2")
        if [ -n "$LINE" ]; then
            LINE_MS=$(now_ms)
            return 0
        fi
        [ "$(now_ms)" -gt "$limit_ms" ] && return 1
        sleep 0.005
    done
}

# expect_line OUT PATTERN SECONDS: await_line, failing when no such line came.
expect_line() {
    await_line "$@" ||
        fail "the host printed no line like '$2' in $3 s: $(tr -d '\r' <"$1" | tr '\n' '|')"
}
