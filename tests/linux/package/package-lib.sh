# shellcheck shell=bash
# Sourced by the package tests: a work folder, $PACKAGE_WORK, removed when the script
# passes and kept (and named) when it fails, and the check/fail/passed lines of
# tests/lib/report.sh.

PACKAGE_WORK=$(mktemp -d "${TMPDIR:-/tmp}/quibel-package.XXXXXX")

package_cleanup() {
    local status=$?
    if [ "$status" = 0 ]; then
        rm -rf "$PACKAGE_WORK"
    else
        echo "kept: $PACKAGE_WORK"
    fi
}
trap package_cleanup EXIT

# shellcheck source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/../../lib/report.sh"

# regular_files ROOT: the regular files under ROOT, as "MODE PATH" relative to it, sorted.
regular_files() {
    (cd "$1" && find . -type f -printf '%m %P\n' | sort -k 2)
}
