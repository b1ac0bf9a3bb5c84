#!/bin/bash
# stored-speed.sh DEPTH QUIBEL.SCR
# Speed stored as what the program does not write: REG_SZ, REG_QWORD, REG_BINARY of
# 2 bytes, and REG_DWORD 0, -1, 1, 101, 500 and 0x7FFFFFFF. With each, "/s" shows
# its window, its picture changes (the timer ticks: a period outside 1 to 101 runs
# at the nearest end, 15 for a value that is not a REG_DWORD), it is still running
# after 2 s, and a key ends it with exit code 0; the settings dialog opens, and OK
# stores the slider's position as a REG_DWORD: the stored value put into 1 to 101,
# or 15 for a value that is not a REG_DWORD.
# Prints a table; the stored Speed is removed at the end.
set -u
. "$(dirname "$0")/../e2e/e2e-lib.sh" "$1" || exit 2
. "$(dirname "$0")/hostile-lib.sh"
scr=$2
run_seconds=2
# At the slowest period, 101 ms, some 5 ticks fall between the two screenshots.
shots_apart=0.5
shot_tries=3

# TYPE DATA (as reg add takes it) SHOWN SPEED-AFTER-OK
cases=(
    "REG_SZ 500 'REG_SZ \"500\"' 15"
    "REG_QWORD 500 'REG_QWORD 500' 15"
    "REG_BINARY f401 'REG_BINARY f4 01' 15"
    "REG_DWORD 0 'REG_DWORD 0' 1"
    "REG_DWORD 0xffffffff 'REG_DWORD -1' 1"
    "REG_DWORD 1 'REG_DWORD 1' 1"
    "REG_DWORD 101 'REG_DWORD 101' 101"
    "REG_DWORD 500 'REG_DWORD 500' 101"
    "REG_DWORD 0x7fffffff 'REG_DWORD 0x7FFFFFFF' 101"
)

store() {
    forget_settings
    wine reg add "$SETTINGS_KEY" /v Speed /t "$1" /d "$2" /f </dev/null >/dev/null 2>&1 ||
        problem "reg add /t $1 /d $2 failed"
}

# picture_change: how many pixels differ between two screenshots of the window
# found last, $shots_apart s apart; 0 when the timer does not tick. A loaded machine
# can keep Wine from copying a busy window to X for a while, so a picture that stood
# still is looked at again, $shot_tries times in all: a timer that never fires gives
# 0 every time.
picture_change() {
    E2E_WINDOW=$FOUND_WINDOW
    local changed=0 try
    for ((try = 1; try <= shot_tries; try++)); do
        screenshot "$E2E_WORK/before.png"
        sleep "$shots_apart"
        screenshot "$E2E_WORK/after.png"
        changed=$(pixels_differing "$E2E_WORK/before.png" "$E2E_WORK/after.png")
        [ "$changed" != 0 ] && break
    done
    echo "$changed"
}

# full_screen_run: "/s" shows its window, its picture changes, it runs on and ends
# with 0 on a key; the outcome in RUN_SEEN, the pixels that changed in CHANGED.
full_screen_run() {
    launch "$E2E_WORK/saver.out" "$scr" /s
    local pid=$LAUNCHED_PID
    CHANGED=none
    await_window "$pid" 20
    if [ -z "$FOUND_WINDOW" ]; then
        await_end "$pid" 1
        RUN_SEEN="no window (exit $ENDED_CODE after $((ENDED_MS - LAUNCHED_MS)) ms)"
        return
    fi
    sleep "$run_seconds"
    CHANGED=$(picture_change)
    if ! kill -0 "$pid" 2>/dev/null; then
        await_end "$pid" 1
        RUN_SEEN="ended by itself, exit $ENDED_CODE"
        return
    fi
    local key_ms
    key_ms=$(now_ms)
    key_to "$FOUND_WINDOW" Escape
    await_end "$pid" 5
    RUN_SEEN="key: exit $ENDED_CODE after $((ENDED_MS - key_ms)) ms"
    [ "$ENDED_CODE" = 0 ] || RUN_SEEN+=" (WRONG)"
}

# settings_run: the dialog opens and OK (Enter) ends it with 0; the outcome in
# DIALOG_SEEN.
settings_run() {
    launch "$E2E_WORK/settings.out" "$scr" /c
    local pid=$LAUNCHED_PID
    await_window "$pid" 20
    if [ -z "$FOUND_WINDOW" ]; then
        await_end "$pid" 1
        DIALOG_SEEN="no dialog (exit $ENDED_CODE after $((ENDED_MS - LAUNCHED_MS)) ms)"
        return
    fi
    sleep 0.3
    key_to "$FOUND_WINDOW" Return
    await_end "$pid" 5
    DIALOG_SEEN="OK: exit $ENDED_CODE"
}

printf -v header '%-24s %-14s %-44s %-18s %s' "stored" "px changed" "/s" "dialog" \
    "stored after OK"
rows=()
for entry in "${cases[@]}"; do
    eval "parts=($entry)"
    type=${parts[0]} data=${parts[1]} shown=${parts[2]} want=${parts[3]}
    check "Speed stored as $shown: /s ticks, runs and ends on a key with 0; OK stores $want"
    store "$type" "$data"
    full_screen_run
    [[ $RUN_SEEN == "key: exit 0 "* ]] || problem "$shown: /s: $RUN_SEEN"
    [[ $CHANGED =~ ^[1-9][0-9]*$ ]] ||
        problem "$shown: /s: the picture did not change in $shots_apart s, $shot_tries times: no tick ($CHANGED)"
    store "$type" "$data"
    settings_run
    after=$(stored_speed)
    [ "$DIALOG_SEEN" = "OK: exit 0" ] || problem "$shown: the settings dialog: $DIALOG_SEEN"
    [ "$after" = "$want" ] || problem "$shown: OK stored $after, want $want"
    printf -v line '%-24s %-14s %-44s %-18s %s' "$shown" "$CHANGED" "$RUN_SEEN" "$DIALOG_SEEN" \
        "$after"
    rows+=("$line")
done
forget_settings

echo
echo "$header"
printf '%s\n' "${rows[@]}"
finish "every kind of stored Speed: /s ticks, runs and ends on a key, OK stores the slider's value"
