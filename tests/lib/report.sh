# shellcheck shell=bash
# How the test scripts of both builds say what they check. A failure names the depth,
# E2E_DEPTH, when the script runs at one. `fail` ends the script at once; `problem`
# notes a failed check and lets the script go on (a whole table of cases is run and
# shown), and `finish` then ends it, with 1 when any check failed.

# The exit code CTest counts as a skip (SKIP_RETURN_CODE of the native script tests).
E2E_SKIP=77
E2E_FAILURES=0

# now_ms and the names the scripts share.
# shellcheck source=../../tools/lib/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/common.sh"

# One check, said before it is made.
check() { echo "[ check ] $*"; }

fail() {
    echo "FAIL${E2E_DEPTH:+ (depth $E2E_DEPTH)}: $*"
    exit 1
}

problem() {
    echo "FAIL${E2E_DEPTH:+ (depth $E2E_DEPTH)}: $*"
    E2E_FAILURES=$((E2E_FAILURES + 1))
}

passed() { echo "[ pass  ] $*"; }

skip() {
    echo "[  SKIPPED ] $*"
    exit "$E2E_SKIP"
}

finish() {
    if [ "$E2E_FAILURES" = 0 ]; then
        passed "$*"
        exit 0
    fi
    echo "$E2E_FAILURES check(s) failed${E2E_DEPTH:+ (depth $E2E_DEPTH)}"
    exit 1
}
