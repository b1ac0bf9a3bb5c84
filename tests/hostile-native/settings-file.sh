#!/bin/bash
# shellcheck disable=SC2317 # the makers of the files are called by name from the table
# settings-file.sh QUIBEL HELPER-FOLDER
# The native program's settings file ($XDG_CONFIG_HOME/quibel/settings.ini) missing,
# damaged or not a file at all, and holding Speed values in and out of range or of the
# wrong type. With each, "/s" shows its window, keeps running for a second while its
# picture changes, and ends on a key with 0; the full-screen mode only reads, so the
# settings folder is byte for byte as it was (no settings.ini.damaged either).
# Which Speed it ran at is told coarsely from outside: the changes of its picture in
# that second, "fast" for a period of 1 to 15 ms (Speed 1, or the default 15 that a
# missing or damaged value gives) against "slow" for 101 ms (Speed 101, or a value
# above the range, which runs at its end), with a margin of two on either side.
# Prints a table; fails when any case differs.
. "$(dirname "$0")/hostile-native-lib.sh" || exit 2
hn_check_display

watch_ms=1000
section='[Software\Corvane\Quibel Configuration Screen Saver\Settings]'
# The slowest period, and the counts either side of the margin: at most twice the ticks
# of 101 ms (a tick may be read half drawn) is slow, at least half those of 15 ms fast.
slowest_period_ms=101
default_period_ms=15

# speed_line HEX: a Speed line as the program writes it.
speed_line() { printf 'Speed=dword:%s' "$1"; }

file() { printf '%s\n' "$@" >"$SETTINGS"; }

make_absent() { :; }
make_empty() { : >"$SETTINGS"; }
make_junk() { head -c 4096 /dev/urandom >"$SETTINGS"; printf '\0' >>"$SETTINGS"; }
make_junk_text() { file "$section" "$(speed_line 00000065)" "this line means nothing"; }
make_huge() {
    { printf '%s\n' "$section" "$(speed_line 00000065)"; yes ';' | head -c $((10 * 1024 * 1024)); } \
        >"$SETTINGS"
}
make_folder() { mkdir "$SETTINGS"; }
make_fifo() { mkfifo "$SETTINGS"; }
make_zero_link() { ln -s /dev/zero "$SETTINGS"; }
make_dangling_link() { ln -s "$SETTINGS_DIR/nowhere.ini" "$SETTINGS"; }
make_unreadable() { file "$section" "$(speed_line 00000065)"; chmod 000 "$SETTINGS"; }
make_speed_1() { file "$section" "$(speed_line 00000001)"; }
make_speed_15() { file "$section" "$(speed_line 0000000f)"; }
make_speed_101() { file "$section" "$(speed_line 00000065)"; }
make_speed_101_crlf() { printf '%s\r\n' "$section" "$(speed_line 00000065)" >"$SETTINGS"; }
make_speed_101_upper() { file "$section" "SPEED=dword:00000065"; }
make_speed_101_elsewhere() { file '[Software\Elsewhere\Settings]' "$(speed_line 00000065)"; }
make_speed_0() { file "$section" "$(speed_line 00000000)"; }
make_speed_minus_1() { file "$section" "$(speed_line ffffffff)"; }
make_speed_500() { file "$section" "$(speed_line 000001f4)"; }
make_speed_max() { file "$section" "$(speed_line 7fffffff)"; }
make_speed_text() { file "$section" "Speed=hex(1):35,00,30,00,30,00,00,00"; }
make_speed_two_bytes() { file "$section" "Speed=hex(3):f4,01"; }
make_speed_qword() { file "$section" "Speed=hex(b):f4,01,00,00,00,00,00,00"; }
make_speed_short_digits() { file "$section" "Speed=dword:65"; }

# NAME|WANT|MAKER|OPTIONS: WANT is fast or slow; OPTIONS go before /s.
cases=(
    "no file|fast|make_absent|"
    "empty file|fast|make_empty|"
    "4 KiB of random bytes and a NUL|fast|make_junk|"
    "Speed 101 and a line of junk|fast|make_junk_text|"
    "10 MiB: Speed 101, then comments|fast|make_huge|"
    "a folder in its place|fast|make_folder|"
    "a FIFO in its place|fast|make_fifo|"
    "a link to /dev/zero|fast|make_zero_link|"
    "a link to nothing|fast|make_dangling_link|"
    "Speed 101, mode 000|fast|make_unreadable|"
    "Speed 1|fast|make_speed_1|"
    "Speed 15|fast|make_speed_15|"
    "Speed 101|slow|make_speed_101|"
    "Speed 101, CRLF lines|slow|make_speed_101_crlf|"
    "SPEED=101 (the name's case)|slow|make_speed_101_upper|"
    "Speed 101 in another section|fast|make_speed_101_elsewhere|"
    "Speed 0|fast|make_speed_0|"
    "Speed 0xffffffff (-1)|fast|make_speed_minus_1|"
    "Speed 500|slow|make_speed_500|"
    "Speed 0x7fffffff|slow|make_speed_max|"
    "Speed as text \"500\"|fast|make_speed_text|"
    "Speed as 2 bytes f4 01|fast|make_speed_two_bytes|"
    "Speed as a qword 500|fast|make_speed_qword|"
    "Speed=dword:65 (2 digits)|fast|make_speed_short_digits|"
    "Speed 101, --speed 1|fast|make_speed_101|--speed 1"
    "damaged, --speed 101|slow|make_junk|--speed 101"
)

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

# full_screen_run OPTIONS...: /s shows its window, its picture changes for $watch_ms,
# it is still running then and ends with 0 on a key. Sets RUN_SEEN, CHANGES and SPEED.
full_screen_run() {
    local before out=$HN_WORK/run
    before=$(windows_in)
    launch "$out" "$@" /s
    local pid=$LAUNCHED_PID
    CHANGES=- SPEED=-
    await_new_window "$pid" 10 "$before"
    if [ -z "$FOUND_WINDOW" ]; then
        await_end "$pid" 1
        RUN_SEEN="no window (exit $ENDED_CODE after $((ENDED_MS - LAUNCHED_MS)) ms)"
        return
    fi
    local figures
    figures=$(picture_changes "${FOUND_WINDOW%% *}" "$watch_ms")
    if [[ $figures =~ changes\ ([0-9]+)\ ms\ ([0-9]+) ]]; then
        CHANGES="${BASH_REMATCH[1]} in ${BASH_REMATCH[2]} ms"
        SPEED=$(speed_class "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}")
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        await_end "$pid" 1
        RUN_SEEN="ended by itself, exit $ENDED_CODE"
        return
    fi
    local key_ms
    key_ms=$(now_ms)
    press_key
    await_end "$pid" 5
    RUN_SEEN="key: exit $ENDED_CODE after $((ENDED_MS - key_ms)) ms"
}

rows=()
row_format='%-36s %-5s %-44s %-18s %-5s %-8s %s'
skipped=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name want maker options <<<"$entry"
    fresh_home "case$((${#rows[@]} + skipped))"
    SETTINGS_DIR=$HN_CONFIG/quibel
    SETTINGS=$SETTINGS_DIR/settings.ini
    mkdir -p "$SETTINGS_DIR"
    "$maker"
    if [ "$maker" = make_unreadable ] && [ -r "$SETTINGS" ]; then
        echo "skipped '$name': running as user $(id -u), which reads a file of mode 000 all the same"
        skipped=$((skipped + 1))
        continue
    fi
    tree_before=$(tree_of "$HN_CONFIG")
    failures=$HN_FAILURES
    # shellcheck disable=SC2086 # the options are words
    full_screen_run $options
    [[ $RUN_SEEN == "key: exit 0 "* ]] || problem "$name: /s: $RUN_SEEN"
    [ "$SPEED" = "$want" ] || problem "$name: /s ran $SPEED ($CHANGES picture changes), want $want"
    tree_after=$(tree_of "$HN_CONFIG")
    [ "$tree_after" = "$tree_before" ] ||
        problem "$name: the settings folder changed: $(diff <(echo "$tree_before") <(echo "$tree_after") | head -n 6 | tr '\n' ' ')"
    check_no_report "$name" "$HN_WORK/run.err"
    errors="-"
    [ -s "$HN_WORK/run.err" ] && errors=$(head -n 1 "$HN_WORK/run.err" | head -c 120)
    verdict=ok
    [ "$HN_FAILURES" != "$failures" ] && verdict=WRONG
    [ "$tree_after" = "$tree_before" ] && kept=same || kept=changed
    # shellcheck disable=SC2059 # the format is the table's
    rows+=("$(printf "$row_format" "$name" "$want" "$RUN_SEEN" "$CHANGES" "$SPEED" \
        "$kept" "$verdict  $errors")")
done

echo
# shellcheck disable=SC2059
printf "$row_format\n" "settings file" "want" "/s" "picture changes" "ran" "folder" "verdict  stderr"
printf '%s\n' "${rows[@]}"
echo
echo "ran: slow at most 2 x $watch_ms/$slowest_period_ms + 2 changes, fast at least $watch_ms/$default_period_ms / 2"
[ "$skipped" = 0 ] || echo "$skipped case(s) skipped"
finish "${#rows[@]} settings files: /s runs, keeps running, ends on a key, at the Speed it should, and writes nothing"
