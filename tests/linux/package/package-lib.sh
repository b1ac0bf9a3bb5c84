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

# The options and variables the manual page must name, as a reader types them.
MANUAL_NAMES=(--root --window-id --window --display --speed --help -help -h --version /s /p /c
    DISPLAY XSCREENSAVER_WINDOW XDG_CONFIG_HOME QUIBEL_X11_NO_SHM)

# check_manual_page FILE LOW HIGH DEFAULT: the page renders without a warning, has its
# sections, names each of MANUAL_NAMES and gives the Speed range LOW..HIGH and DEFAULT.
check_manual_page() {
    local page=$1 low=$2 high=$3 default=$4 text warnings name section
    text=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$page" 2>"$PACKAGE_WORK/man.err") ||
        fail "man -l $page failed: $(cat "$PACKAGE_WORK/man.err")"
    warnings=$(cat "$PACKAGE_WORK/man.err")
    [ -z "$warnings" ] || fail "man --warnings -l $page warns: $warnings"
    echo "$text"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES "EXIT STATUS" "SEE ALSO"; do
        grep -qx "$section" <<<"$text" || problem "the manual page has no $section section"
    done
    for name in "${MANUAL_NAMES[@]}"; do
        grep -Eq "(^|[^-[:alnum:]_])$name([^-[:alnum:]_]|$)" <<<"$text" ||
            problem "the manual page does not name $name"
    done
    local flat
    flat=$(tr -s ' \n' '  ' <<<"$text")
    [[ $flat == *"from $low, the fastest, to $high, the slowest; default $default"* ]] ||
        problem "the manual page does not give the Speed range $low to $high, default $default"
    [[ $flat == *"quibel/settings.ini"* ]] || problem "the manual page does not name the settings file"
}

# check_desktop_entry FILE PROGRAM: valid by desktop-file-validate (its hints left out: the
# display modes' own entries have the Screensaver category alone, which is no main one),
# and runs PROGRAM --root.
check_desktop_entry() {
    local entry=$1 program=$2 complaints
    complaints=$(desktop-file-validate --no-hints "$entry" 2>&1) ||
        fail "desktop-file-validate $entry failed: $complaints"
    [ -z "$complaints" ] || fail "desktop-file-validate $entry says: $complaints"
    grep -qx "Exec=$program --root" "$entry" || fail "$entry does not run '$program --root': $(cat "$entry")"
    grep -qx "TryExec=$program" "$entry" || fail "$entry has no TryExec=$program"
}
