#!/bin/bash
# signals.sh DEPTH QUIBEL
# SIGTERM, SIGINT and SIGHUP end a running "/s" with exit code 0 within a second, and
# its window goes with it.
set -u
. "$(dirname "$0")/e2e-lib.sh" "$@" || exit 2

before=$(top_windows)
for signal in TERM INT HUP; do
    check "SIG$signal ends /s with exit code 0 and leaves no window"
    put_pointer 500 400
    start_quibel /s
    find_screen_window 10
    sleep 0.3
    still_running || fail "SIG$signal: /s ended before the signal"
    kill -s "$signal" "$E2E_PID"
    ends_in_time "SIG$signal" "$(now_ms)"
    expect_windows "SIG$signal" "$before"
done
passed "SIGTERM, SIGINT and SIGHUP end /s with 0 and leave no window"
