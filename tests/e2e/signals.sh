#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# signals.sh DEPTH native PROGRAM HELPERS
# SIGTERM, SIGINT and SIGHUP end a running "/s" with exit code 0 within a second, and
# its window goes with it. Natively only: a signal is how a terminal, or a host such as
# XScreenSaver, ends the native program.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2

for signal in TERM INT HUP; do
    check "SIG$signal ends /s with exit code 0 and leaves no window"
    start_full_screen 500 400
    still_running || fail_ended "SIG$signal: before the signal"
    kill -s "$signal" "$E2E_PID"
    ends_in_time "SIG$signal" "$(now_ms)"
    expect_windows "SIG$signal" "$E2E_BEFORE"
done
passed "SIGTERM, SIGINT and SIGHUP end /s with 0 and leave no window"
