#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# shellcheck disable=SC2317 # the rows are called by name from the table
# settings-writer.sh DEPTH BUILD PROGRAM HELPERS VALUE-WRITER
# Natively, "/c --speed N" stores N in the settings file, and the store's one writer keeps
# the person's file: only the Speed line changes, comments, blank lines, other, empty and
# duplicate sections, lines that cannot be read and the file's mode stay. A settings.ini
# that is a symbolic link is written through: the link stays, its target gets the value.
# Each damaged file (not text) is kept under a name of its own, no copy replacing another.
# Twenty "/c --speed N" at once leave a sound file with one of their values; twenty
# writers of twenty different values (VALUE-WRITER, the registry's calls) keep all twenty.
# A full disk and a read-only folder give one line on stderr naming the file and the
# reason, exit 1, and the old file as it was. No display is needed: /c draws nothing.
# Prints a table; fails when any row differs.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
value_writer=${5:?the settings value writer}
[ "$E2E_BUILD" = native ] || fail "the settings file is the native build's"

rows=(
    "comments, sections, an unknown line and mode 644 kept|row_person_file"
    "settings.ini a link into a dotfiles folder|row_symbolic_link"
    "two damaged files, each kept|row_two_damaged_files"
    "20 x /c --speed N at once|row_concurrent_speeds"
    "20 writers of 20 different values at once|row_concurrent_values"
    "full disk (a 16 KiB tmpfs)|row_full_disk"
    "read-only folder (a read-only bind mount)|row_read_only_mount"
    "read-only folder (mode 555, another user)|row_read_only_mode"
    "no home (no HOME, a user with no entry)|row_no_home"
)

writers=20

# person_file SPEED: the file as a person keeps it, its Speed line as given.
person_file() {
    printf '%s\n' "; Quibel, by hand: slow on this machine" "" "[Software\\Elsewhere]" "" \
        "$SETTINGS_SECTION" "; the cube's pace" "$1" "this line means nothing" "" \
        "[Software\\Elsewhere]" "Other=dword:00000001"
}
original_speed="Speed = 101"

# stored_speed_line N: the Speed line after "/c --speed N" stored it over original_speed.
stored_speed_line() { printf 'Speed = dword:%08x' "$1"; }

# configure N: "/c --speed N" to its end; ENDED_CODE.
configure() {
    start_program /c --speed "$1"
    await_end "$E2E_PID" 20
}

listing() { (cd "$1" && find . -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' '); }

# expect_ran NAME WANT: the last run ended with WANT, and no sanitizer spoke.
expect_ran() {
    [ "$ENDED_CODE" = "$2" ] ||
        problem "$1: exit $ENDED_CODE, want $2: $(head -c 300 "$E2E_ERR" | tr '\n' '|')"
    local report
    report=$(sanitizer_report "$E2E_ERR")
    [ -z "$report" ] || problem "$1: a sanitizer's report on stderr: $report"
}

# expect_file NAME FILE WANT-FILE: FILE holds what WANT-FILE does, byte for byte.
expect_file() {
    cmp -s "$2" "$3" ||
        problem "$1: $2 differs from what it should hold: $(diff "$3" "$2" 2>&1 | head -n 6 | tr '\n' '|')"
}

row_person_file() {
    person_file "$original_speed" >"$SETTINGS_FILE"
    chmod 644 "$SETTINGS_FILE"
    person_file "$(stored_speed_line 7)" >"$E2E_WORK/want"
    configure 7
    expect_ran "$1" 0
    expect_file "$1" "$SETTINGS_FILE" "$E2E_WORK/want"
    local mode
    mode=$(stat -c %a "$SETTINGS_FILE")
    [ "$mode" = 644 ] || problem "$1: the file's mode is $mode, want 644"
    [ "$(listing "$SETTINGS_DIR")" = "settings.ini " ] ||
        problem "$1: the folder holds $(listing "$SETTINGS_DIR")"
    grep -q "has no settings dialog here" "$E2E_OUT" || problem "$1: /c described nothing"
    SEEN="exit $ENDED_CODE, mode $mode, $(grep -c . "$SETTINGS_FILE") lines, $(grep -i '^speed' "$SETTINGS_FILE")"
}

row_symbolic_link() {
    local dotfiles=$SETTINGS_DIR/../../dotfiles link=../../dotfiles/quibel.ini
    mkdir -p "$dotfiles"
    person_file "$original_speed" >"$dotfiles/quibel.ini"
    ln -s "$link" "$SETTINGS_FILE"
    person_file "$(stored_speed_line 7)" >"$E2E_WORK/want"
    configure 7
    expect_ran "$1" 0
    if [ ! -L "$SETTINGS_FILE" ] || [ "$(readlink "$SETTINGS_FILE")" != "$link" ]; then
        problem "$1: settings.ini is no longer the link to $link: $(stat -c %F "$SETTINGS_FILE")"
    fi
    expect_file "$1" "$dotfiles/quibel.ini" "$E2E_WORK/want"
    [ "$(listing "$dotfiles")" = "quibel.ini " ] ||
        problem "$1: the dotfiles folder holds $(listing "$dotfiles")"
    [ "$(listing "$SETTINGS_DIR")" = "settings.ini " ] ||
        problem "$1: the settings folder holds $(listing "$SETTINGS_DIR")"
    SEEN="exit $ENDED_CODE, $(stat -c %F "$SETTINGS_FILE"), target: $(grep -i '^speed' "$dotfiles/quibel.ini")"
}

row_two_damaged_files() {
    printf '\x89PNG\r\n\x1a\n\0the first' >"$E2E_WORK/first"
    printf 'the second\0\n%s\n' "$SETTINGS_SECTION" >"$E2E_WORK/second"
    cp "$E2E_WORK/first" "$SETTINGS_FILE"
    configure 5
    expect_ran "$1: the first" 0
    cp "$E2E_WORK/second" "$SETTINGS_FILE"
    configure 6
    expect_ran "$1: the second" 0
    expect_file "$1" "$SETTINGS_FILE.damaged" "$E2E_WORK/first"
    expect_file "$1" "$SETTINGS_FILE.damaged.1" "$E2E_WORK/second"
    grep -qx 'Speed=dword:00000006' "$SETTINGS_FILE" ||
        problem "$1: settings.ini does not hold Speed 6: $(tr '\0\n' '@|' <"$SETTINGS_FILE" | head -c 200)"
    local want="settings.ini settings.ini.damaged settings.ini.damaged.1 "
    [ "$(listing "$SETTINGS_DIR")" = "$want" ] ||
        problem "$1: the folder holds $(listing "$SETTINGS_DIR"), want $want"
    SEEN="$(listing "$SETTINGS_DIR")"
}

# await_all PID...: waits for each of the processes; FAILED, how many ended other than 0.
await_all() {
    local pid
    FAILED=0
    for pid in "$@"; do
        wait "$pid" || FAILED=$((FAILED + 1))
    done
}

# Started together, not through start_program, whose look at the screen's windows would
# space them out.
row_concurrent_speeds() {
    person_file "$original_speed" >"$SETTINGS_FILE"
    local pids=() n failed
    for ((n = 1; n <= writers; n++)); do
        env "${E2E_ENV[@]}" "${E2E_COMMAND[@]}" /c --speed "$n" >/dev/null 2>>"$E2E_WORK/speeds.err" &
        pids+=("$!")
    done
    await_all "${pids[@]}"
    failed=$FAILED
    [ "$failed" = 0 ] || problem "$1: $failed runs failed: $(grep -m 2 -v 'cannot be read' "$E2E_WORK/speeds.err" | tr '\n' '|')"
    local report stored=none
    report=$(sanitizer_report "$E2E_WORK/speeds.err")
    [ -z "$report" ] || problem "$1: a sanitizer's report on stderr: $report"
    for ((n = 1; n <= writers; n++)); do
        person_file "$(stored_speed_line "$n")" >"$E2E_WORK/want"
        cmp -s "$SETTINGS_FILE" "$E2E_WORK/want" && stored=$n
    done
    [ "$stored" != none ] ||
        problem "$1: the file is not the person's with one of the Speeds: $(tr '\n' '|' <"$SETTINGS_FILE")"
    [ "$(listing "$SETTINGS_DIR")" = "settings.ini " ] ||
        problem "$1: the folder holds $(listing "$SETTINGS_DIR")"
    SEEN="$failed runs failed, the person's file with Speed $stored"
}

row_concurrent_values() {
    person_file "$original_speed" >"$SETTINGS_FILE"
    local key=${QUIBEL_SETTINGS_KEY#HKCU\\} n pids=() failed kept=0
    for ((n = 1; n <= writers; n++)); do
        env "${E2E_ENV[@]}" "$value_writer" "$key" "Writer$n" "$n" 2>>"$E2E_WORK/writers.err" &
        pids+=("$!")
    done
    await_all "${pids[@]}"
    failed=$FAILED
    [ "$failed" = 0 ] || problem "$1: $failed writers failed: $(head -n 2 "$E2E_WORK/writers.err" | tr '\n' '|')"
    for ((n = 1; n <= writers; n++)); do
        if grep -qx "$(printf 'Writer%d=dword:%08x' "$n" "$n")" "$SETTINGS_FILE"; then
            kept=$((kept + 1))
        else
            problem "$1: Writer$n's value was lost"
        fi
    done
    person_file "$original_speed" >"$E2E_WORK/want"
    grep -v '^Writer[0-9]*=' "$SETTINGS_FILE" >"$E2E_WORK/without"
    expect_file "$1: without the writers' lines" "$E2E_WORK/without" "$E2E_WORK/want"
    SEEN="$kept of $writers values kept, $failed writers failed"
}

# in_private_mounts SCRIPT ARGS...: bash -c SCRIPT in a mount namespace of its own (as
# root, or as the root of a user namespace of its own), so that its mounts end with it.
in_private_mounts() {
    local user=()
    [ "$(id -u)" = 0 ] || user=(--map-root-user)
    unshare "${user[@]}" --mount --propagation private bash -c "$@"
}

# full_disk FOLDER ORIGINAL RESULTS PROGRAM...: in FOLDER, a tmpfs of 16 KiB holding
# ORIGINAL as settings.ini and a file that fills the rest, then PROGRAM; into RESULTS its
# exit code, the file after it and the folder's listing. 90 when no tmpfs could be made.
# shellcheck disable=SC2016 # expanded by the inner shell
full_disk='
folder=$1 original=$2 results=$3
shift 3
mount -t tmpfs -o size=16k,mode=700 quibel-full "$folder" || exit 90
cp "$original" "$folder/settings.ini"
head -c 1M /dev/zero >"$folder/filler" 2>/dev/null
"$@"
echo $? >"$results/exit"
cp "$folder/settings.ini" "$results/after"
(cd "$folder" && ls -A | tr "\n" " ") >"$results/listing"
'

row_full_disk() {
    person_file "$original_speed" >"$E2E_WORK/original"
    mkdir -p "$E2E_WORK/results"
    in_private_mounts "$full_disk" full "$SETTINGS_DIR" "$E2E_WORK/original" "$E2E_WORK/results" \
        env "${E2E_ENV[@]}" "${E2E_COMMAND[@]}" /c --speed 5 >"$E2E_WORK/full.out" 2>"$E2E_WORK/full.err"
    local status=$?
    if [ "$status" = 90 ] || [ ! -f "$E2E_WORK/results/exit" ]; then
        SEEN="skipped: no tmpfs can be mounted here (unshare/mount: $status, $(head -n 1 "$E2E_WORK/full.err"))"
        SKIPPED=$((SKIPPED + 1))
        return
    fi
    ENDED_CODE=$(cat "$E2E_WORK/results/exit")
    E2E_ERR=$E2E_WORK/full.err
    expect_ran "$1" 1
    expect_file "$1" "$E2E_WORK/results/after" "$E2E_WORK/original"
    [ "$(cat "$E2E_WORK/results/listing")" = "filler settings.ini " ] ||
        problem "$1: the full folder holds $(cat "$E2E_WORK/results/listing")"
    expect_message "$1" "$SETTINGS_FILE: No space left on device"
    SEEN="exit $ENDED_CODE, $(grep -m 1 "not stored" "$E2E_ERR" | sed "s|$E2E_WORK|…|")"
}

# expect_message NAME REASON [AFTER]: beside the line that names the file's unreadable line,
# stderr is one line, the one that names the file and REASON.
expect_message() {
    local want="quibel: Speed 5 is not stored: $2${3-; the settings file is as it was}" seen
    seen=$(grep -v "settings.ini:8: this line cannot be read; it is ignored$" "$E2E_ERR")
    [ "$seen" = "$want" ] || problem "$1: stderr is '$(tr '\n' '|' <<<"$seen")', want '$want'"
}

# read_only FOLDER PROGRAM...: FOLDER bound read-only over itself, then PROGRAM.
# shellcheck disable=SC2016 # expanded by the inner shell
read_only='
folder=$1
shift
mount --bind "$folder" "$folder" && mount -o remount,bind,ro "$folder" || exit 90
"$@"
'

# expect_folder_refused NAME REASON: the store refused for the folder's REASON: exit 1,
# the file as it was ($E2E_WORK/original) and alone in its folder, the one message.
expect_folder_refused() {
    expect_ran "$1" 1
    expect_file "$1" "$SETTINGS_FILE" "$E2E_WORK/original"
    [ "$(listing "$SETTINGS_DIR")" = "settings.ini " ] ||
        problem "$1: the folder holds $(listing "$SETTINGS_DIR")"
    expect_message "$1" "$SETTINGS_DIR: $2"
    SEEN="exit $ENDED_CODE, $(grep -m 1 "not stored" "$E2E_ERR" | sed "s|$E2E_WORK|…|")"
}

row_read_only_mount() {
    person_file "$original_speed" >"$SETTINGS_FILE"
    cp "$SETTINGS_FILE" "$E2E_WORK/original"
    in_private_mounts "$read_only" read-only "$SETTINGS_DIR" \
        env "${E2E_ENV[@]}" "${E2E_COMMAND[@]}" /c --speed 5 >"$E2E_WORK/ro.out" 2>"$E2E_WORK/ro.err"
    ENDED_CODE=$?
    if [ "$ENDED_CODE" = 90 ]; then
        SEEN="skipped: no bind mount can be made here ($(head -n 1 "$E2E_WORK/ro.err"))"
        SKIPPED=$((SKIPPED + 1))
        return
    fi
    E2E_ERR=$E2E_WORK/ro.err
    expect_folder_refused "$1" "Read-only file system"
}

# As root, whom a folder's mode does not stop, the program runs as the user nobody, whose
# home the case's folders then are.
row_read_only_mode() {
    person_file "$original_speed" >"$SETTINGS_FILE"
    cp "$SETTINGS_FILE" "$E2E_WORK/original"
    local as_user=()
    if [ "$(id -u)" = 0 ]; then
        as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
        chmod 711 "$E2E_WORK"
        chown -R nobody "$E2E_HOME/.."
    fi
    chmod 555 "$SETTINGS_DIR"
    "${as_user[@]}" env "${E2E_ENV[@]}" "${E2E_COMMAND[@]}" /c --speed 5 \
        >"$E2E_WORK/mode.out" 2>"$E2E_WORK/mode.err"
    ENDED_CODE=$?
    chmod 755 "$SETTINGS_DIR"
    E2E_ERR=$E2E_WORK/mode.err
    expect_folder_refused "$1" "Permission denied"
}

# A user that no entry of the system's names, as root can be, with no HOME and no
# XDG_CONFIG_HOME: nowhere to keep a settings file.
row_no_home() {
    if [ "$(id -u)" != 0 ]; then
        SEEN="skipped: only root runs a program as a user with no entry"
        SKIPPED=$((SKIPPED + 1))
        return
    fi
    local uid=54321
    while getent passwd "$uid" >/dev/null; do uid=$((uid + 1)); done
    setpriv --reuid="$uid" --regid="$uid" --clear-groups env -u HOME -u XDG_CONFIG_HOME \
        "${E2E_COMMAND[@]}" /c --speed 5 >"$E2E_WORK/nohome.out" 2>"$E2E_WORK/nohome.err"
    ENDED_CODE=$?
    E2E_ERR=$E2E_WORK/nohome.err
    expect_ran "$1" 1
    expect_message "$1" "there is no settings file (no home folder)" ""
    [ ! -s "$E2E_WORK/nohome.out" ] || problem "$1: /c described the settings all the same"
    SEEN="exit $ENDED_CODE, $(head -n 1 "$E2E_ERR")"
}

table=()
row_format='%-46s %-7s %s'
SKIPPED=0
number=0
for entry in "${rows[@]}"; do
    IFS='|' read -r name run <<<"$entry"
    number=$((number + 1))
    fresh_home "case$number"
    mkdir -p "$SETTINGS_DIR"
    check "$name"
    failures=$E2E_FAILURES
    SEEN=-
    "$run" "$name"
    verdict=ok
    [ "$E2E_FAILURES" != "$failures" ] && verdict=WRONG
    # shellcheck disable=SC2059 # the format is the table's
    table+=("$(printf "$row_format" "$name" "$verdict" "$SEEN")")
done

echo
# shellcheck disable=SC2059 # the format is the table's
printf "$row_format\n" "row" "verdict" "seen"
printf '%s\n' "${table[@]}"
echo
[ "$SKIPPED" = 0 ] || echo "$SKIPPED row(s) skipped"
finish "${#rows[@]} rows: /c --speed N stores N and the writer keeps the person's file, or says why not"
