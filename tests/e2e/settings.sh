#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# settings.sh DEPTH wine PROGRAM HELPERS
# "/c" and no argument open the settings dialog with the stored speed (none stored:
# 15) and the slider focused. OK (Enter) stores the slider's position; Escape stores
# nothing, even after the slider moved. Every case ends with exit code 0. Under Wine
# only: the native build shows no dialog (its settings mode says where Speed lives,
# tests/hostile/command-lines.sh).
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
# Wine names a top-level X window after its caption.
dialog_title='^Quibel Configuration\.\.\.$'

# find_dialog SECONDS: E2E_WINDOW, the visible X window of the dialog.
find_dialog() {
    local limit_ms=$(($(now_ms) + $1 * 1000))
    E2E_WINDOW=
    until E2E_WINDOW=$(xdotool search --onlyvisible --name "$dialog_title" 2>/dev/null | head -n 1) &&
        [ -n "$E2E_WINDOW" ]; do
        still_running || fail_ended "before the dialog appeared"
        [ "$(now_ms)" -gt "$limit_ms" ] && fail "'$E2E_ARGS': no dialog within $1 s"
        sleep 0.05
    done
}

# Command line (none: no argument), Speed stored before (none: nothing), keys, Speed after.
cases=(
    "/c:none:Right Return:16"
    "none:none:Right Return:16"
    "/c:none:Escape:none"
    "none:none:Escape:none"
    "/c:none:Left Left Return:13"
    "/c:40:Right Return:41"
    "/c:40:Right Escape:40"
)

for entry in "${cases[@]}"; do
    IFS=: read -r args before keys expected <<<"$entry"
    shown_args=${args/none/no argument}
    check "$shown_args, Speed $before before, keys $keys: Speed $expected after, exit code 0"
    forget_settings
    if [ "$before" != none ]; then
        store_speed dword "$before"
        [ "$(stored_speed)" = "$before" ] || fail "could not store Speed $before"
    fi
    if [ "$args" = none ]; then
        start_program
    else
        start_program "$args"
    fi
    find_dialog 10
    sleep 0.3
    for key in $keys; do
        press_key "$E2E_WINDOW" "$key" || fail "xdotool could not press $key in window $E2E_WINDOW"
    done
    await_exit 5
    [ "$E2E_EXIT_CODE" = 0 ] || fail "$shown_args, $keys: exit code $E2E_EXIT_CODE"
    speed=$(stored_speed)
    echo "$shown_args, Speed $before before, keys $keys: Speed $speed after"
    [ "$speed" = "$expected" ] ||
        fail "$shown_args, Speed $before before, keys $keys: Speed $speed after, expected $expected"
done
forget_settings
passed "the settings dialog stores the slider's position on OK and nothing on Escape"
