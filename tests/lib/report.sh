# shellcheck shell=bash
# The end-to-end scripts' way of saying what they check, of both builds. The caller sets
# E2E_DEPTH, which a failure names.

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# One check, said before it is made.
check() { echo "[ check ] $*"; }

fail() {
    echo "FAIL (depth $E2E_DEPTH): $*"
    exit 1
}

passed() { echo "[ pass  ] $*"; }
