#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# shared-memory.sh DEPTH native PROGRAM HELPERS
# The native program killed (SIGKILL) while it sets up the shared memory (MIT-SHM) of
# its full-screen picture, and then nothing it shared is left once the X server has
# dropped the connection: no System V segment whose creator is the killed process
# (/proc/sysvipc/shm, what ipcs -m -p shows), and no memory file of an image mapped in
# the server (/proc/SERVER/maps). On a private X server, whose MIT-SHM takes memory
# files: in the program's own way (a memory file, and never a segment: a run under
# strace makes memfd_create and no shmget), and with memory files refused
# (QUIBEL_X11_NO_SHM_FD=1: a System V segment, and no memfd_create). Rows, for each:
# killed while the server attaches its shared memory (under strace, which holds each of
# its polls for the server 200 ms from just before the memory is made: killed in the
# wait for the server's answer to the attach), as soon as its shared memory shows, at
# steps of the start-up, and after it has shown its picture. Each row starts the
# program several times. Segments a failing row leaves are removed.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/private-server.sh"

[ -r /proc/sysvipc/shm ] || skip "no /proc/sysvipc/shm"
gone_limit_ms=3000
memory_file=/memfd:quibel-frame
LEAKED=()

# How each kind of shared memory is asked for, and the calls that make it and the other.
declare -A kind_env=([file]="" [segment]="QUIBEL_X11_NO_SHM_FD=1")
declare -A kind_call=([file]=memfd_create [segment]=shmget)
declare -A other_call=([file]=shmget [segment]=memfd_create)
# The call after which the server is asked to attach it.
declare -A attach_after=([file]=mmap [segment]=shmat)

# segments_of PID: the ids of the shared-memory segments the process created.
segments_of() {
    local fields
    while read -r -a fields; do
        [ "${fields[4]}" = "$1" ] && echo "${fields[1]}"
    done </proc/sysvipc/shm
}

# maps_file PID: whether the process maps an image's memory file.
maps_file() {
    local line
    while read -r line; do
        [[ $line == *"$memory_file"* ]] && return 0
    done <"/proc/$1/maps" 2>/dev/null
    return 1
}

# shows_shared KIND PID: whether the process has made its shared memory of KIND.
shows_shared() {
    if [ "$1" = file ]; then maps_file "$2"; else [ -n "$(segments_of "$2")" ]; fi
}

# kill_on_sight KIND PID [SECONDS]: SIGKILL as soon as the process has its shared memory
# (within 10 s), or SECONDS after that; 1 when it showed none.
kill_on_sight() {
    local limit_ms=$(($(now_ms) + 10000))
    while kill -0 "$2" 2>/dev/null && [ "$(now_ms)" -le "$limit_ms" ]; do
        shows_shared "$1" "$2" || continue
        [ -n "${3:-}" ] && sleep "$3"
        kill -KILL "$2"
        return 0
    done
    kill -KILL "$2" 2>/dev/null
    return 1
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

# shared_left PID: what the killed process shared that is still there: its segments'
# ids, and "file" when the server maps a memory file of an image.
shared_left() {
    segments_of "$1"
    maps_file "$PRIVATE_PID" && echo file
}

# shared_left_after PID: waits up to gone_limit_ms for what the killed process shared
# to go; prints what is still there.
shared_left_after() {
    local limit_ms=$(($(now_ms) + gone_limit_ms)) left
    left=$(shared_left "$1")
    while [ -n "$left" ] && [ "$(now_ms)" -le "$limit_ms" ]; do
        sleep 0.05
        left=$(shared_left "$1")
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

# traced_start KIND: a run of /s under strace for KIND's calls and the polls; sets
# POLLS_BEFORE, how many polls it made before it asked the server to attach its shared
# memory (empty when it made none of KIND), and OTHER_CALLS, how many of the other
# kind's calls it made.
traced_start() {
    local log=$E2E_WORK/traced-$1.log
    # shellcheck disable=SC2086 # the kind's environment is one word or none
    timeout 10 env ${kind_env[$1]} strace -f -o "$log" \
        -e "trace=${kind_call[$1]},${other_call[$1]},${attach_after[$1]},poll" "$E2E_PROGRAM" /s \
        >/dev/null 2>&1
    POLLS_BEFORE=$(awk -v made="${kind_call[$1]}(" -v after="${attach_after[$1]}(" '
        index($0, made) { seen = 1 }
        seen && index($0, after) { print n + 0; exit }
        /poll\(/ { n++ }' "$log")
    OTHER_CALLS=$(grep -c "${other_call[$1]}(" "$log")
}

rows=()
row_format='%-8s %-42s %5s %6s  %-8s %s'

# one_case KIND NAME TIMES WHEN: /s started TIMES times with KIND's environment, each
# killed WHEN: "attach" (under strace, 0.1 s after its shared memory shows), "sight"
# (as soon as its shared memory shows), "shown" (once its window is there and 0.3 s
# more), or a number of ms after the start (the n-th run waits n times that).
one_case() {
    local kind=$1 name=$2 times=$3 when=$4 failures=$E2E_FAILURES run with_left=0 left pid
    local command_before=("${E2E_COMMAND[@]}") env_before=("${E2E_ENV[@]}") tracer='' unseen='' runs=0
    # shellcheck disable=SC2206 # the kind's environment is one word or none
    E2E_ENV+=(${kind_env[$kind]})
    for run in $(seq "$times"); do
        runs=$run
        [ "$when" = attach ] && E2E_COMMAND=(strace -f -o /dev/null -e trace=poll
            -e "inject=poll:delay_enter=200000:when=${held_from[$kind]}+" "${E2E_COMMAND[@]}")
        start_program /s
        E2E_COMMAND=("${command_before[@]}")
        pid=$E2E_PID
        case $when in
            attach)
                tracer=$pid
                pid=$(traced_child "$tracer")
                [ -n "$pid" ] || { problem "$kind, $name: run $run: no traced program"; continue; }
                kill_on_sight "$kind" "$pid" 0.1 || unseen=$run
                ;;
            sight) kill_on_sight "$kind" "$pid" || unseen=$run ;;
            shown)
                await_program_window "$pid" 10
                [ -n "$FOUND_WINDOW" ] || problem "$kind, $name: run $run showed no window"
                sleep 0.3
                kill -KILL "$pid"
                ;;
            *)
                sleep "$(awk -v ms="$when" -v n="$run" 'BEGIN { printf "%.3f", ms * n / 1000 }')"
                kill -KILL "$pid"
                ;;
        esac
        wait "${tracer:-$pid}" 2>/dev/null
        left=$(shared_left_after "$pid")
        if [ -n "$left" ]; then
            with_left=$((with_left + 1))
            mapfile -t -O "${#LEAKED[@]}" LEAKED < <(grep -v '^file$' <<<"$left")
        fi
        if [ -n "$unseen" ]; then
            problem "$kind, $name: run $unseen: no $kind showed within 10 s (the row stops)"
            break
        fi
    done
    E2E_ENV=("${env_before[@]}")
    [ "$with_left" = 0 ] ||
        problem "$kind, $name: $with_left of $runs killed runs left shared memory behind"
    local verdict=ok
    [ "$E2E_FAILURES" != "$failures" ] && verdict=WRONG
    # shellcheck disable=SC2059 # the format is the table's
    rows+=("$(printf "$row_format" "$kind" "$name" "$runs" "$with_left" "$verdict" "")")
}

# check_calls KIND: a run of KIND makes its own kind of shared memory and not the other;
# sets held_from[KIND], the first poll to hold; 1 when it made none of KIND.
check_calls() {
    traced_start "$1"
    [ "$OTHER_CALLS" = 0 ] ||
        problem "$1: under strace the program made $OTHER_CALLS ${other_call[$1]} calls"
    if [ -z "$POLLS_BEFORE" ]; then
        problem "$1: under strace the program made no ${kind_call[$1]} before its attach"
        return 1
    fi
    held_from[$1]=$((POLLS_BEFORE > 1 ? POLLS_BEFORE - 1 : 1))
}

private_server_start "$E2E_DEPTH" || fail "no private X server: $DISPLAY_PROBLEM"
export DISPLAY=$PRIVATE_DISPLAY
declare -A held_from=()
for kind in file segment; do
    if command -v strace >/dev/null; then
        check_calls "$kind" && one_case "$kind" "killed while the server attaches it" 5 attach
    else
        echo "no strace: the calls are not checked, nor a kill while the server attaches"
    fi
    one_case "$kind" "killed as soon as its memory shows" 20 sight
    one_case "$kind" "killed 5, 10, ... 100 ms after the start" 20 5
    one_case "$kind" "killed 20, 40, ... 400 ms after the start" 20 20
    one_case "$kind" "killed after it has shown its picture" 5 shown
done

echo
# shellcheck disable=SC2059 # the format is the table's
printf "$row_format\n" "kind" "case" "runs" "left" "verdict" ""
printf '%s\n' "${rows[@]}"
echo
echo "left: runs after which a segment the killed process created, or a memory file of an image"
echo "in the server, was still there ${gone_limit_ms} ms later"
finish "the program killed while it sets up its shared memory leaves nothing shared behind"
