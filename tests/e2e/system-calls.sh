#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# system-calls.sh DEPTH native PROGRAM HELPERS
# A tick with no event waiting costs the program at most 3 system calls: its wait for
# the timer or the display, and the put of the picture. Counted with strace attached to
# the running program for a few seconds, full screen and in a preview, at Speed 15 and
# Speed 1; a row also fails when the program puts fewer pictures than its timer gives.
# Natively only: the system calls are the native program's.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/table.sh"
. "$(dirname "$0")/../../tools/lib/syscalls.sh"
attach_allowed || skip "$SYSCALLS_PROBLEM"
seconds=3
limit=3.00
row_format='%-22s %6s %10s  %-48s %-7s %s'

# count_row WHAT MIN_TICKS ARGS...: the program started with ARGS, counted once it runs.
count_row() {
    local what=$1 min_ticks=$2 failures=$E2E_FAILURES per
    shift 2
    start_program "$@"
    sleep 1
    still_running || fail_ended "before it was counted"
    if ! count_tick_calls "$E2E_PID" "$seconds" "$E2E_WORK/trace$E2E_RUNS"; then
        fail "$what: $SYSCALLS_PROBLEM"
    fi
    kill -TERM "$E2E_PID"
    per=-
    if [ "$TICKS" -lt "$min_ticks" ]; then
        problem "$what: $TICKS puts in $seconds s, fewer than the $min_ticks its timer gives"
    else
        per=$(calls_per_tick)
        awk -v p="$per" -v l="$limit" 'BEGIN { exit !(p <= l) }' ||
            problem "$what: $per system calls a tick over $TICKS ticks, more than $limit ($CALLS_BY_NAME)"
    fi
    verdict_row "$failures" "$what" "$TICKS" "$per" "$CALLS_BY_NAME"
}

check "a tick with no event waiting makes at most $limit system calls"
# The timer's period is the Speed in ms, 10 at the least: half its ticks is the least.
count_row "/s Speed 15" 100 /s --speed 15
count_row "/s Speed 1" 150 /s --speed 1
preview_host_start 60000 0 || fail "the preview host printed no id"
count_row "/p (preview) Speed 15" 100 /p "$AREA" --speed 15
print_table WHAT TICKS CALLS/TICK CALLS VERDICT STDERR
finish "a tick with no event waiting makes at most $limit system calls"
