#!/bin/bash
# settings.sh DEPTH QUIBEL.SCR
# "/c" and no argument open the settings dialog with the stored speed (none stored:
# 15) and the slider focused. OK (Enter) stores the slider's position; Escape stores
# nothing, even after the slider moved. Every case ends with exit code 0.
set -u
. "$(dirname "$0")/e2e-lib.sh" "$1" || exit 2
scr=$2
# Wine names a top-level X window after its caption.
dialog_title='^Quibel Configuration\.\.\.$'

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
        wine reg add "$SETTINGS_KEY" /v Speed /t REG_DWORD /d "$before" /f </dev/null >/dev/null 2>&1
        [ "$(stored_speed)" = "$before" ] || fail "could not store Speed $before"
    fi
    if [ "$args" = none ]; then
        E2E_ARGS=""
        start_saver "$scr"
    else
        E2E_ARGS=$args
        start_saver "$scr" "$args"
    fi
    find_window 10 --name "$dialog_title"
    sleep 0.3
    for key in $keys; do
        press_key "$E2E_WINDOW" "$key"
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
