# shellcheck shell=bash
# shellcheck disable=SC2034 # the scripts that source this file read what it sets
# Sourced: the system calls a running program makes per animation tick, counted by
# strace attached to it (all its threads) for a while. A tick is one put of the
# window's picture: the write that carries a shared-memory put request (minor
# opcode 3, 10 words long) to the X server.
#   count_tick_calls PID SECONDS TRACE   writes TRACE and sets TICKS, CALLS and
#                                        CALLS_BY_NAME ("name N, name N", most first)
# Returns 1, with the reason in SYSCALLS_PROBLEM, when strace is missing or cannot
# attach.

#   attach_allowed                       whether strace may attach to a process here
#                                        (a container may forbid it); else the reason
#                                        in SYSCALLS_PROBLEM

SYSCALLS_PROBLEM=

attach_allowed() {
    local pid out
    command -v strace >/dev/null || { SYSCALLS_PROBLEM="strace is not installed"; return 1; }
    sleep 5 &
    pid=$!
    out=$(timeout -s INT 1 strace -qq -o /dev/null -p "$pid" 2>&1)
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    case $out in
        *"not permitted"* | *"Operation not"*)
            SYSCALLS_PROBLEM="strace may not attach here: $(head -c 200 <<<"$out")"
            return 1
            ;;
    esac
    return 0
}

count_tick_calls() {
    local pid=$1 seconds=$2 trace=$3
    TICKS=0
    CALLS=0
    CALLS_BY_NAME=
    command -v strace >/dev/null || { SYSCALLS_PROBLEM="strace is not installed"; return 1; }
    timeout -s INT "$seconds" strace -f -qq -xx -s 4 -p "$pid" -o "$trace" 2>"$trace.err"
    if [ ! -s "$trace" ]; then
        SYSCALLS_PROBLEM="strace traced nothing: $(head -c 200 "$trace.err")"
        return 1
    fi
    read -r TICKS CALLS < <(awk '
        / resumed>/ { next }
        { calls++ }
        /(writev|sendmsg)\(/ && /iov_base="\\x[0-9a-f][0-9a-f]\\x03\\x0a\\x00/ { ticks++ }
        END { printf "%d %d\n", ticks, calls }' "$trace")
    CALLS_BY_NAME=$(awk '/ resumed>/ { next } { sub(/\(.*/, "", $2); print $2 }' "$trace" |
        sort | uniq -c | sort -rn | awk '{ printf "%s%s %d", (NR > 1 ? ", " : ""), $2, $1 }')
}

# calls_per_tick: CALLS / TICKS with two decimals (TICKS > 0).
calls_per_tick() { awk -v c="$CALLS" -v t="$TICKS" 'BEGIN { printf "%.2f\n", c / t }'; }
