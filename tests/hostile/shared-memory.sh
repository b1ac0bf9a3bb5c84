#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# shared-memory.sh DEPTH native PROGRAM HELPERS
# The native program killed (SIGKILL) while it sets up the shared memory (MIT-SHM) of
# its full-screen picture, and then no segment it made is left: none whose creator is
# the killed process (/proc/sysvipc/shm, what ipcs -m -p shows), once the X server has
# dropped the connection. Rows: killed while the server attaches its segment (under
# strace, which holds each of its polls for the server 200 ms from just before the
# segment is made: killed in the wait for the server's answer to the attach), as soon
# as its segment shows, at steps of the start-up, and after it has shown its picture.
# Each row starts the program several times. Segments a failing row leaves are removed.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2

[ -r /proc/sysvipc/shm ] || skip "no /proc/sysvipc/shm"
gone_limit_ms=3000
LEAKED=()

# segments_of PID: the ids of the shared-memory segments the process created.
segments_of() {
    local fields
    while read -r -a fields; do
        [ "${fields[4]}" = "$1" ] && echo "${fields[1]}"
    done </proc/sysvipc/shm
}

# kill_on_sight PID [SECONDS]: SIGKILL as soon as the process has a segment (within
# 10 s), or SECONDS after that.
kill_on_sight() {
    local limit_ms=$(($(now_ms) + 10000)) fields
    while kill -0 "$1" 2>/dev/null && [ "$(now_ms)" -le "$limit_ms" ]; do
        while read -r -a fields; do
            [ "${fields[4]}" = "$1" ] || continue
            [ -n "${2:-}" ] && sleep "$2"
            kill -KILL "$1"
            return
        done </proc/sysvipc/shm
    done
    kill -KILL "$1" 2>/dev/null
}

# traced_child TRACER: the process strace started (within 5 s), or nothing.
traced_child() {
    local child
    for _ in $(seq 100); do
        child=$(pgrep -P "$1" | head -n 1)
        [ -n "$child" ] && { echo "$child"; return; }
        sleep 0.05
    done
}

# segments_left PID: waits up to gone_limit_ms for the segments of the killed process
# to go; prints those still there.
segments_left() {
    local limit_ms=$(($(now_ms) + gone_limit_ms)) left
    left=$(segments_of "$1")
    while [ -n "$left" ] && [ "$(now_ms)" -le "$limit_ms" ]; do
        sleep 0.05
        left=$(segments_of "$1")
    done
    echo "$left"
}

remove_leaked() {
    local shmid
    for shmid in "${LEAKED[@]}"; do
        ipcrm -m "$shmid" 2>/dev/null
    done
}
E2E_CLEANUPS+=(remove_leaked)

# polls_before_segment: how many polls the program makes before it attaches its
# segment, from a run under strace.
polls_before_segment() {
    local log=$E2E_WORK/polls.log
    timeout 10 strace -f -o "$log" -e trace=shmat,poll "$E2E_PROGRAM" /s >/dev/null 2>&1
    awk '/shmat\(/ { print n + 0; exit } /poll\(/ { n++ }' "$log"
}

rows=()
row_format='%-40s %5s %6s  %-8s %s'

# one_case NAME TIMES WHEN: /s started TIMES times, each killed WHEN: "attach" (under
# strace, 0.1 s after its segment shows), "sight" (as soon as its segment shows),
# "shown" (once its window is there and 0.3 s more), or a number of ms after the start
# (the n-th run waits n times that).
one_case() {
    local name=$1 times=$2 when=$3 failures=$E2E_FAILURES run with_segment=0 left pid
    local command_before=("${E2E_COMMAND[@]}") tracer=
    for run in $(seq "$times"); do
        [ "$when" = attach ] && E2E_COMMAND=(strace -f -o /dev/null -e trace=poll
            -e "inject=poll:delay_enter=200000:when=$held_from+" "${E2E_COMMAND[@]}")
        start_program /s
        E2E_COMMAND=("${command_before[@]}")
        pid=$E2E_PID
        case $when in
            attach)
                tracer=$pid
                pid=$(traced_child "$tracer")
                [ -n "$pid" ] || { problem "$name: run $run: no traced program"; continue; }
                kill_on_sight "$pid" 0.1
                ;;
            sight) kill_on_sight "$pid" ;;
            shown)
                await_program_window "$pid" 10
                [ -n "$FOUND_WINDOW" ] || problem "$name: run $run showed no window"
                sleep 0.3
                kill -KILL "$pid"
                ;;
            *)
                sleep "$(awk -v ms="$when" -v n="$run" 'BEGIN { printf "%.3f", ms * n / 1000 }')"
                kill -KILL "$pid"
                ;;
        esac
        wait "${tracer:-$pid}" 2>/dev/null
        left=$(segments_left "$pid")
        if [ -n "$left" ]; then
            with_segment=$((with_segment + 1))
            mapfile -t -O "${#LEAKED[@]}" LEAKED <<<"$left"
        fi
    done
    [ "$with_segment" = 0 ] ||
        problem "$name: $with_segment of $times killed runs left a shared-memory segment"
    local verdict=ok
    [ "$E2E_FAILURES" != "$failures" ] && verdict=WRONG
    # shellcheck disable=SC2059 # the format is the table's
    rows+=("$(printf "$row_format" "$name" "$times" "$with_segment" "$verdict" "")")
}

if command -v strace >/dev/null; then
    held_from=$(polls_before_segment)
    [ -n "$held_from" ] || fail "under strace the program attached no segment"
    held_from=$((held_from > 1 ? held_from - 1 : 1))
    one_case "killed while the server attaches it" 5 attach
else
    echo "no strace: the program is not killed while the server attaches its segment"
fi
one_case "killed as soon as its segment shows" 20 sight
one_case "killed 5, 10, ... 100 ms after the start" 20 5
one_case "killed 20, 40, ... 400 ms after the start" 20 20
one_case "killed after it has shown its picture" 5 shown

echo
# shellcheck disable=SC2059 # the format is the table's
printf "$row_format\n" "case" "runs" "left" "verdict" ""
printf '%s\n' "${rows[@]}"
echo
echo "left: runs after which a segment the killed process created was still there ${gone_limit_ms} ms later"
finish "the program killed while it sets up its shared memory leaves no segment"
