#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# shellcheck disable=SC2317 # the makers of the settings files are called by name from the table
# stored-speed.sh DEPTH BUILD PROGRAM HELPERS
# Speed stored as what the program does not write (text, a qword, 2 bytes) and as
# numbers in and out of its range 1 to 101, or not at all; natively also the settings
# file ($XDG_CONFIG_HOME/quibel/settings.ini) damaged or not a file at all, and the
# host's --speed over a stored value. With each, "/s" shows its window, keeps running
# while its picture changes (the timer ticks: a period outside 1 to 101 runs at the
# nearest end, 15 for a value that is not a number), ends on a key with 0, and only
# reads: the stored settings are as they were (natively byte for byte, no
# settings.ini.damaged either).
# Under Wine the settings dialog opens too, and OK stores the slider's position as a
# REG_DWORD: the stored value put into 1 to 101, or 15 for one that is not a number.
# Natively, which Speed it ran at is told coarsely from outside: the changes of its
# picture in a second, "fast" for a period of 1 to 15 ms (Speed 1, or the default 15
# that a missing or damaged value gives) against "slow" for 101 ms (Speed 101, or a
# value above the range), with a margin of two on either side. (Wine copies a busy
# window to X too unevenly for that: there the picture must change.)
# Natively, a hand-edited file reads as meant (a byte order mark, blanks, the type word's
# case, a decimal number), and a line that cannot be read is named on stderr (the file
# and the line) while the other lines still count.
# Prints a table; fails when any case differs. The stored Speed is removed at the end.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/pictures.sh"

# NAME|STORED|RAN|AFTER OK|BUILDS|OPTIONS|TOLD: STORED is "KIND VALUE" (store_speed), none,
# or "file MAKER" (natively, the settings file made by MAKER); RAN is fast or slow
# (natively); AFTER OK the Speed the dialog's OK stores (under Wine); OPTIONS go before
# /s; TOLD (natively, when given) what stderr must say of the file's lines: "none" (no
# line named), or the name:line it must name.
cases=(
    "nothing stored|none|fast|15|wine native|"
    "Speed as text \"500\"|text 500|fast|15|wine native|"
    "Speed as a qword 500|qword 500|fast|15|wine native|"
    "Speed as 2 bytes f4 01|binary f401|fast|15|wine native|"
    "Speed 0|dword 0|fast|1|wine native|"
    "Speed 0xffffffff (-1)|dword 0xffffffff|fast|1|wine native|"
    "Speed 1|dword 1|fast|1|wine native|"
    "Speed 15|dword 15|fast|15|wine native|"
    "Speed 101|dword 101|slow|101|wine native|"
    "Speed 500|dword 500|slow|101|wine native|"
    "Speed 0x7fffffff|dword 0x7fffffff|slow|101|wine native|"
    # The settings file, natively.
    "empty file|file make_empty|fast|-|native|"
    "4 KiB of random bytes and a NUL|file make_junk|fast|-|native|"
    "Speed 101 and a line of junk|file make_junk_text|slow|-|native||settings.ini:3:"
    "10 MiB: Speed 101, then comments|file make_huge|fast|-|native|"
    "a folder in its place|file make_folder|fast|-|native|"
    "a FIFO in its place|file make_fifo|fast|-|native|"
    "a link to /dev/zero|file make_zero_link|fast|-|native|"
    "a link to nothing|file make_dangling_link|fast|-|native|"
    "Speed 101, mode 000|file make_unreadable|fast|-|native|"
    "Speed 101, CRLF lines|file make_speed_101_crlf|slow|-|native||none"
    "SPEED=101 (the name's case)|file make_speed_101_upper|slow|-|native||none"
    "Speed 101 after a UTF-8 BOM|file make_speed_101_bom|slow|-|native||none"
    "Speed = dword:00000065 (spaces)|file make_speed_101_spaced|slow|-|native||none"
    "Speed 101, tabs and a trailing space|file make_speed_101_tabs|slow|-|native||none"
    "Speed=DWORD:00000065|file make_speed_101_capitals|slow|-|native||none"
    "Speed=101 (decimal)|file make_speed_101_decimal|slow|-|native||none"
    "junk, then Speed 101|file make_junk_then_speed|slow|-|native||settings.ini:2:"
    "Speed 101 in another section|file make_speed_101_elsewhere|fast|-|native|"
    "Speed=dword:65 (2 digits)|file make_speed_short_digits|fast|-|native||settings.ini:2:"
    # The host's option over the stored value, natively.
    "Speed 101, --speed 1|dword 101|fast|-|native|--speed 1"
    "damaged, --speed 101|file make_junk|slow|-|native|--speed 101"
)

# The settings files of the native cases.
file() { printf '%s\n' "$@" >"$SETTINGS_FILE"; }
make_empty() { : >"$SETTINGS_FILE"; }
make_junk() { head -c 4096 /dev/urandom >"$SETTINGS_FILE"; printf '\0' >>"$SETTINGS_FILE"; }
make_junk_text() { file "$SETTINGS_SECTION" "$(speed_line dword 101)" "this line means nothing"; }
make_huge() {
    { printf '%s\n' "$SETTINGS_SECTION" "$(speed_line dword 101)"; yes ';' | head -c $((10 * 1024 * 1024)); } \
        >"$SETTINGS_FILE"
}
make_folder() { mkdir "$SETTINGS_FILE"; }
make_fifo() { mkfifo "$SETTINGS_FILE"; }
make_zero_link() { ln -s /dev/zero "$SETTINGS_FILE"; }
make_dangling_link() { ln -s "$SETTINGS_DIR/nowhere.ini" "$SETTINGS_FILE"; }
make_unreadable() { file "$SETTINGS_SECTION" "$(speed_line dword 101)"; chmod 000 "$SETTINGS_FILE"; }
make_speed_101_crlf() { printf '%s\r\n' "$SETTINGS_SECTION" "$(speed_line dword 101)" >"$SETTINGS_FILE"; }
make_speed_101_upper() { file "$SETTINGS_SECTION" "SPEED=dword:00000065"; }
make_speed_101_elsewhere() { file '[Software\Elsewhere\Settings]' "$(speed_line dword 101)"; }
make_speed_short_digits() { file "$SETTINGS_SECTION" "Speed=dword:65"; }
make_speed_101_bom() { { printf '\xef\xbb\xbf'; printf '%s\n' "$SETTINGS_SECTION" "$(speed_line dword 101)"; } >"$SETTINGS_FILE"; }
make_speed_101_spaced() { file "$SETTINGS_SECTION" "Speed = dword:00000065"; }
make_speed_101_tabs() { printf ' %s \n\tSpeed\t=dword:00000065 \n' "$SETTINGS_SECTION" >"$SETTINGS_FILE"; }
make_speed_101_capitals() { file "$SETTINGS_SECTION" "Speed=DWORD:00000065"; }
make_speed_101_decimal() { file "$SETTINGS_SECTION" "Speed=101"; }
make_junk_then_speed() { file "$SETTINGS_SECTION" "Speed: 5" "$(speed_line dword 101)"; }

# store STORED: the stored Speed as the table gives it; 1 when it could not be stored.
store() {
    forget_settings
    case $1 in
        none) ;;
        file\ *) mkdir -p "$SETTINGS_DIR" && "${1#file }" ;;
        *) store_speed "${1% *}" "${1#* }" ;;
    esac
}

# How the picture's changes tell the speed natively: at most twice the ticks of the
# slowest period (a tick may be read half drawn) is slow, at least half those of the
# default period fast.
watch_ms=1000
slowest_period_ms=101
default_period_ms=15

# speed_class CHANGES MS: slow, fast, or unclear between them.
speed_class() {
    local changes=$1 ms=$2
    if [ "$changes" -le $((2 * ms / slowest_period_ms + 2)) ]; then
        echo slow
    elif [ "$changes" -ge $((ms / default_period_ms / 2)) ]; then
        echo fast
    else
        echo unclear
    fi
}

# Under Wine: the pictures of the window SHOTS_APART s apart, SHOT_TRIES times at most
# (a loaded machine can keep Wine from copying a busy window to X for a while, so a
# picture that stood still is looked at again: a timer that never fires gives 0 every
# time), after RUN_SECONDS of running: "still" says the picture stood still
# SHOT_TRIES times, no tick. At the slowest period, 101 ms, some 5 ticks fall
# between two pictures.
run_seconds=2
shots_apart=0.5
shot_tries=3

# picture_change WINDOW: how many pixels differ between two pictures of the window.
picture_change() {
    local changed=0 try
    for ((try = 1; try <= shot_tries; try++)); do
        take_picture "$1" "$E2E_WORK/before.png"
        sleep "$shots_apart"
        take_picture "$1" "$E2E_WORK/after.png"
        changed=$(pixels_differing "$E2E_WORK/before.png" "$E2E_WORK/after.png")
        [ "$changed" != 0 ] && break
    done
    echo "$changed"
}

# measure_ticks WINDOW: CHANGES (how the picture changed) and SPEED (natively the
# class of speed it ran at; under Wine "ticks" when it changed, else "still").
measure_ticks() {
    case $E2E_BUILD in
        wine)
            sleep "$run_seconds"
            CHANGES=$(picture_change "$1")
            SPEED=still
            [[ $CHANGES =~ ^[1-9][0-9]*$ ]] && SPEED=ticks
            CHANGES="$CHANGES px"
            ;;
        native)
            local figures
            figures=$(picture_changes "$1" "$watch_ms")
            if [[ $figures =~ changes\ ([0-9]+)\ ms\ ([0-9]+) ]]; then
                CHANGES="${BASH_REMATCH[1]} in ${BASH_REMATCH[2]} ms"
                SPEED=$(speed_class "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}")
            fi
            ;;
    esac
}

# full_screen_run OPTIONS...: /s shows its window, its picture changes, it is still
# running then and ends with 0 on a key. Sets RUN_SEEN, CHANGES and SPEED.
full_screen_run() {
    start_program "$@" /s
    local pid=$E2E_PID
    CHANGES=- SPEED=-
    await_program_window "$pid" 20
    if [ -z "$FOUND_WINDOW" ]; then
        await_end "$pid" 1
        RUN_SEEN="no window (exit $ENDED_CODE after $((ENDED_MS - E2E_START_MS)) ms)"
        return
    fi
    measure_ticks "${FOUND_WINDOW%% *}"
    if ! kill -0 "$pid" 2>/dev/null; then
        await_end "$pid" 1
        RUN_SEEN="ended by itself, exit $ENDED_CODE"
        return
    fi
    local key_ms
    key_ms=$(now_ms)
    press_key "${FOUND_WINDOW%% *}" Escape
    await_end "$pid" 5
    RUN_SEEN="key: exit $ENDED_CODE after $((ENDED_MS - key_ms)) ms"
}

# Under Wine: the dialog opens and OK (Enter) ends it with 0; the outcome in
# DIALOG_SEEN, the Speed stored then in AFTER.
settings_run() {
    start_program /c
    local pid=$E2E_PID
    await_program_window "$pid" 20
    if [ -z "$FOUND_WINDOW" ]; then
        await_end "$pid" 1
        DIALOG_SEEN="no dialog (exit $ENDED_CODE after $((ENDED_MS - E2E_START_MS)) ms)"
        return
    fi
    sleep 0.3
    press_key "${FOUND_WINDOW%% *}" Return
    await_end "$pid" 5
    DIALOG_SEEN="OK: exit $ENDED_CODE"
    AFTER=$(stored_speed)
}

# check_told NAME TOLD: stderr names the file's line TOLD, or (TOLD "none") no line.
check_told() {
    case $2 in
        "") ;;
        none)
            ! grep -q 'cannot be read' "$E2E_ERR" ||
                problem "$1: stderr names a line: $(grep -m 1 'cannot be read' "$E2E_ERR")"
            ;;
        *)
            grep -qF "$2 this line cannot be read" "$E2E_ERR" ||
                problem "$1: stderr does not name $2"
            ;;
    esac
}

rows=()
row_format='%-36s %-5s %-44s %-18s %-7s %-7s %-12s %-5s %s'
skipped=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name stored want want_after builds options told <<<"$entry"
    [[ " $builds " == *" $E2E_BUILD "* ]] || continue
    [ "$E2E_BUILD" = wine ] && want=ticks
    [ "$E2E_BUILD" = native ] && fresh_home "case$((${#rows[@]} + skipped))"
    store "$stored" || problem "$name: could not store it"
    if [ "$stored" = "file make_unreadable" ] && [ -r "$SETTINGS_FILE" ]; then
        echo "skipped '$name': running as user $(id -u), which reads a file of mode 000 all the same"
        skipped=$((skipped + 1))
        continue
    fi
    check "$name: /s ticks, runs, ends on a key with 0 and keeps the settings as they were"
    failures=$E2E_FAILURES
    settings_before=$(settings_state)
    # shellcheck disable=SC2086 # the options are words
    full_screen_run $options
    errors="-"
    [ -s "$E2E_ERR" ] && errors=$(head -n 1 "$E2E_ERR" | head -c 120)
    [[ $RUN_SEEN == "key: exit 0 "* ]] || problem "$name: /s: $RUN_SEEN"
    [ "$SPEED" = "$want" ] || problem "$name: /s ran $SPEED ($CHANGES picture changes), want $want"
    settings_after=$(settings_state)
    kept=same
    if [ "$settings_after" != "$settings_before" ]; then
        kept=changed
        problem "$name: the stored settings changed: $(diff <(echo "$settings_before") <(echo "$settings_after") | head -n 6 | tr '\n' ' ')"
    fi
    DIALOG_SEEN=- AFTER=-
    case $E2E_BUILD in
        wine)
            check "$name: the dialog opens, and OK stores $want_after"
            store "$stored" || problem "$name: could not store it again"
            settings_run
            [ "$DIALOG_SEEN" = "OK: exit 0" ] || problem "$name: the settings dialog: $DIALOG_SEEN"
            [ "$AFTER" = "$want_after" ] || problem "$name: OK stored $AFTER, want $want_after"
            ;;
        native)
            report=$(sanitizer_report "$E2E_ERR")
            [ -z "$report" ] || problem "$name: a sanitizer's report on stderr: $report"
            check_told "$name" "$told"
            ;;
    esac
    verdict=ok
    [ "$E2E_FAILURES" != "$failures" ] && verdict=WRONG
    # shellcheck disable=SC2059 # the format is the table's
    rows+=("$(printf "$row_format" "$name" "$want" "$RUN_SEEN" "$CHANGES" "$SPEED" "$kept" \
        "$DIALOG_SEEN" "$AFTER" "$verdict  $errors")")
done
forget_settings

echo
# shellcheck disable=SC2059 # the format is the table's
printf "$row_format\n" "stored" "want" "/s" "picture changes" "ran" "stored" "dialog" "OK" \
    "verdict  stderr"
printf '%s\n' "${rows[@]}"
echo
if [ "$E2E_BUILD" = native ]; then
    echo "ran: slow at most 2 x $watch_ms/$slowest_period_ms + 2 changes, fast at least $watch_ms/$default_period_ms / 2"
fi
[ "$skipped" = 0 ] || echo "$skipped case(s) skipped"
finish "${#rows[@]} kinds of stored Speed: /s runs, keeps running, ends on a key, at the Speed it should, and writes nothing"
