#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# shellcheck disable=SC2317 # the makers of the settings files are called by name from the table
# settings-described.sh DEPTH BUILD PROGRAM HELPERS
# Natively, what "/c" says of the Speed: the Speed in effect and where it came from (the
# settings file's line, --speed, or the default and why), the lines of the file that
# cannot be read (each named once on stderr too), and where Speed lives; with a HOME
# that cannot be used (unset, empty, relative) and no user entry to give one, that there
# is no settings file. Every case ends with exit 0, opens no window, and writes
# nothing (but "/c --speed N" its value in the settings file): not in the home or the
# configuration folder, nor below the working folder.
# The cases without a user entry run as user 54321, which needs root.
# Prints a table; fails when any case differs.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
[ "$E2E_BUILD" = native ] || skip "the settings mode natively only"

user_without_entry=54321
no_file='Speed in effect: 15, the default: there is no settings file, as no home folder is known .*'

# NAME|MAKER|ENVIRONMENT|OPTIONS|UNREADABLE|SPEED: MAKER makes the settings file (or
# "-"); ENVIRONMENT is "home" (the case's own HOME and XDG_CONFIG_HOME), or words for
# env run as the user without an entry; UNREADABLE the line numbers that cannot be read
# ("-" for none); SPEED, the rest, an extended regular expression the "Speed in effect"
# line must match whole, with @F@ for the settings file.
cases=(
    "no file|-|home||-|Speed in effect: 15, the default: there is no @F@\."
    "Speed 50 on line 3|make_speed_50|home||-|Speed in effect: 50, from @F@:3\."
    "Speed 500, above the range|make_speed_500|home||-|Speed in effect: 101, from @F@:2 \(500 there, taken as the nearest end of 1 to 101\)\."
    "Speed as text|make_speed_text|home||-|Speed in effect: 15, the default: @F@:2 is not a dword \(a 32-bit number\)\."
    # /c --speed N stores N in place of the line there, and then says where it is.
    "Speed 50, --speed 1|make_speed_50|home|--speed 1|-|Speed in effect: 1, from @F@:3\."
    "a line of junk, then Speed 50|make_junk_then_speed|home||2|Speed in effect: 50, from @F@:3\."
    "junk around Speed 50|make_speed_in_junk|home||2 5|Speed in effect: 50, from @F@:4\."
    "HOME unset, no user entry|-|-u HOME -u XDG_CONFIG_HOME||-|$no_file"
    "HOME empty, no user entry|-|-u XDG_CONFIG_HOME HOME=||-|$no_file"
    "HOME relative, no user entry|-|HOME=home XDG_CONFIG_HOME=config||-|$no_file"
    "HOME ., no user entry|-|HOME=. XDG_CONFIG_HOME=||-|$no_file"
    "HOME relative, a file below it|make_relative_file|-u XDG_CONFIG_HOME HOME=home||-|$no_file"
)

# The settings files.
file() { printf '%s\n' "$@" >"$SETTINGS_FILE"; }
make_speed_50() { file "; mine" "$SETTINGS_SECTION" "$(speed_line dword 50)"; }
make_speed_500() { file "$SETTINGS_SECTION" "$(speed_line dword 500)"; }
make_speed_text() { file "$SETTINGS_SECTION" "$(speed_line text 50)"; }
make_junk_then_speed() { file "$SETTINGS_SECTION" "Speed: 5" "$(speed_line dword 50)"; }
# The settings file a relative HOME names, below the working folder.
make_relative_file() {
    mkdir -p "$work_folder/home/.config/quibel" &&
        printf '%s\n' "$SETTINGS_SECTION" "$(speed_line dword 50)" >"$work_folder/home/.config/quibel/settings.ini"
}
make_speed_in_junk() { file "$SETTINGS_SECTION" "junk" "" "$(speed_line dword 50)" "[broken"; }

# The working folder of the runs: a relative home would be found below it.
work_folder=$E2E_WORK/cwd

# describe ENVIRONMENT OPTIONS...: "/c" with the options, in the working folder, as the
# case's home gives it or (other words) as the user without an entry with env's words;
# stdout in $E2E_OUT, stderr in $E2E_ERR, the exit code in CODE.
describe() {
    local environment=$1
    shift
    E2E_RUNS=$((E2E_RUNS + 1))
    E2E_OUT=$E2E_WORK/run$E2E_RUNS.out
    E2E_ERR=$E2E_WORK/run$E2E_RUNS.err
    local run=(env "${E2E_ENV[@]}" "$E2E_PROGRAM")
    if [ "$environment" != home ]; then
        # shellcheck disable=SC2206 # the words are env's
        run=(env $environment setpriv --reuid="$user_without_entry" --regid="$user_without_entry"
            --clear-groups "$E2E_PROGRAM")
    fi
    (cd "$work_folder" && timeout 10 "${run[@]}" "$@" /c </dev/null >"$E2E_OUT" 2>"$E2E_ERR")
    CODE=$?
}

# check_unreadable NAME LINES: stdout names those lines of the file as unreadable, and
# stderr names each of them once ("-": neither names any).
check_unreadable() {
    local name=$1 lines=$2 line named=""
    if [ "$lines" = - ]; then
        ! grep -q 'cannot be read' "$E2E_OUT" "$E2E_ERR" ||
            problem "$name: a line named as unreadable: $(grep -h -m 1 'cannot be read' "$E2E_OUT" "$E2E_ERR")"
        return
    fi
    for line in $lines; do
        named+="${named:+, }$SETTINGS_FILE:$line"
        [ "$(grep -cF "$SETTINGS_FILE:$line: this line cannot be read" "$E2E_ERR")" = 1 ] ||
            problem "$name: stderr does not name $SETTINGS_FILE:$line once: $(tr '\n' '|' <"$E2E_ERR")"
    done
    grep -qxF "Ignored, as they cannot be read: $named." "$E2E_OUT" ||
        problem "$name: stdout does not name the lines $lines: $(tr '\n' '|' <"$E2E_OUT")"
}

# check_location NAME ENVIRONMENT SAID: with the case's home, stdout says where Speed
# lives, as the line that stores the value SAID (the "Speed in effect" line) gives,
# before it is taken into the range; without one, it does not name a place.
check_location() {
    if [ "$2" = home ]; then
        local value=${3#Speed in effect: }
        value=${value%%,*}
        [[ $3 =~ \(([0-9]+)\ there ]] && value=${BASH_REMATCH[1]}
        local hex
        hex=$(printf '%08x' "$value")
        grep -qF "It is stored as the line Speed=dword:$hex (hexadecimal: $hex is $value) in the section $SETTINGS_SECTION of $SETTINGS_FILE, which /c --speed N writes." "$E2E_OUT" ||
            problem "$1: stdout does not say where Speed $value lives: $(tr '\n' '|' <"$E2E_OUT")"
    elif grep -q 'It is stored as' "$E2E_OUT"; then
        problem "$1: stdout names a place with no home: $(grep -m 1 'It is stored as' "$E2E_OUT")"
    fi
}

# state: what the home, the configuration folder and the working folder hold.
state() { settings_state; (cd "$work_folder" && find . -mindepth 1 | sort); }

if [ "$(id -u)" = 0 ] && ! getent passwd "$user_without_entry" >/dev/null; then
    can_run_without_entry=yes
else
    can_run_without_entry=no
fi

rows=()
row_format='%-32s %-6s %-5s %-70s %s'
skipped=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name maker environment options unreadable want <<<"$entry"
    if [ "$environment" != home ] && [ "$can_run_without_entry" = no ]; then
        echo "skipped '$name': needs root, and user $user_without_entry without an entry"
        skipped=$((skipped + 1))
        continue
    fi
    fresh_home "case$((${#rows[@]} + skipped))"
    mkdir -p "$work_folder" && chmod 777 "$work_folder" && chmod o+x "$E2E_WORK"
    [ "$maker" = - ] || { mkdir -p "$SETTINGS_DIR" && "$maker"; } || problem "$name: could not make the file"
    # shellcheck disable=SC2001 # each character a pattern gives a meaning, at once
    file_pattern=$(sed 's/[][\\.*^$+?(){}|]/\\&/g' <<<"$SETTINGS_FILE")
    check "$name: /c $options says: ${want//@F@/F}"
    failures=$E2E_FAILURES
    before=$(state)
    # shellcheck disable=SC2086 # the options are words
    describe "$environment" $options
    said=$(grep -m 1 '^Speed in effect: ' "$E2E_OUT")
    [ "$CODE" = 0 ] || problem "$name: exit code $CODE"
    [[ $said =~ ^${want//@F@/$file_pattern}$ ]] ||
        problem "$name: it said '${said:-nothing of the Speed in effect}'"
    check_unreadable "$name" "$unreadable"
    check_location "$name" "$environment" "$said"
    report=$(sanitizer_report "$E2E_ERR")
    [ -z "$report" ] || problem "$name: a sanitizer's report on stderr: $report"
    kept=same
    if [ "$(state)" != "$before" ]; then
        kept=changed
        # /c --speed N stores N: then it says where.
        [[ $options == --speed* && $said == *" from $SETTINGS_FILE:"* ]] ||
            problem "$name: files changed: $(diff <(echo "$before") <(state) | head -n 6 | tr '\n' ' ')"
    fi
    verdict=ok
    [ "$E2E_FAILURES" != "$failures" ] && verdict=WRONG
    shown=${said//$SETTINGS_FILE/F}
    # shellcheck disable=SC2059 # the format is the table's
    rows+=("$(printf "$row_format" "$name" "$CODE" "$kept" "${shown:0:70}" "$verdict")")
done

echo
echo "F: the case's settings file"
# shellcheck disable=SC2059 # the format is the table's
printf "$row_format\n" "case" "exit" "files" "Speed in effect" "verdict"
printf '%s\n' "${rows[@]}"
echo
[ "$skipped" = 0 ] || echo "$skipped case(s) skipped"
finish "${#rows[@]} cases of /c: the Speed in effect, where it came from, the unreadable lines, and nothing written"
