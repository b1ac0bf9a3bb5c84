# shellcheck shell=bash
# shellcheck disable=SC2034 # harness.sh and the scripts read what this file sets
# shellcheck source-path=SCRIPTDIR/..
# The native build, sourced by harness.sh: quibel on the native X display of E2E_DEPTH,
# which CTest names in DISPLAY (tools/x-display), the X clients of tests/helpers beside
# it, the settings in a settings file of a home of the script's own. The same
# functions, in wine.sh, do it for the Windows build.

[ -x "$E2E_PROGRAM" ] || fail "no program $E2E_PROGRAM: build the quibel target first"
for tool in xdotool xwininfo xdpyinfo xwd convert; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (tools/setup-debian)"
done
E2E_COMMAND=("$E2E_PROGRAM")
# What of a run may be left behind: processes of the program.
E2E_PROGRAM_PATTERN="^$E2E_PROGRAM( |\$)"
# The section the settings file keeps the settings in: the registry's key path.
SETTINGS_SECTION="[${QUIBEL_SETTINGS_KEY#HKCU\\}]"

# fresh_home NAME: a home and a configuration folder of their own for the program's
# runs from now on (E2E_HOME, E2E_CONFIG; the settings file SETTINGS_FILE in
# SETTINGS_DIR): nothing of the real home is seen or touched.
fresh_home() {
    E2E_HOME=$E2E_WORK/$1/home
    E2E_CONFIG=$E2E_WORK/$1/config
    SETTINGS_DIR=$E2E_CONFIG/quibel
    SETTINGS_FILE=$SETTINGS_DIR/settings.ini
    mkdir -p "$E2E_HOME" "$E2E_CONFIG"
    E2E_ENV=(HOME="$E2E_HOME" XDG_CONFIG_HOME="$E2E_CONFIG")
}
fresh_home home

# program_window [PID]: "ID WIDTHxHEIGHT+X+Y" of the first mapped top-level window
# that was not there when the program started last (E2E_BEFORE), or nothing while the
# process (the program started last by default) runs not.
program_window() {
    kill -0 "${1:-$E2E_PID}" 2>/dev/null || return 0
    comm -13 <(sort <<<"$E2E_BEFORE") <(windows_in | sort) | head -n 1
}

# windows_in [WINDOW]: the mapped children of WINDOW (the root by default), one
# "ID WIDTHxHEIGHT+X+Y" a line, read while the server is held (x-windows).
windows_in() { "$E2E_HELPERS/x-windows" "$@" 2>/dev/null; }

# picture_changes WINDOW MS: "grabs G changes C ms T" of the window read back for MS
# (x-changes).
picture_changes() { "$E2E_HELPERS/x-changes" "$@" 2>/dev/null; }

# expect_quiet_errors WHAT FILE: the program's stderr holds nothing: no sanitizer
# report (the linux-asan build writes them there) and no message.
expect_quiet_errors() {
    [ -s "$2" ] || return 0
    local report
    report=$(sanitizer_report "$2")
    [ -z "$report" ] || fail "$1: a sanitizer report on stderr: $report"
    fail "$1: wrote to stderr: $(head -c 300 "$2" | tr '\n' '|')"
}

# place_pointer X Y: the X pointer at (X, Y), checked, before the program starts.
place_pointer() {
    xdotool mousemove "$1" "$2"
    [ "$(pointer_position)" = "$1 $2" ] ||
        fail "could not put the pointer at ($1, $2): it is at ($(pointer_position))"
}

# confirm_pointer X Y: nothing to do: the program takes the cursor's first position
# from the mouse move it posts itself when its window appears.
confirm_pointer() { :; }

# take_picture WINDOW PNG: the window's pixels through its own colormap (at depth 8 the
# program's windows have one of their own; the root's would show other colours).
take_picture() {
    xwd -id "$1" -silent | convert xwd:- "png:$2" 2>/dev/null ||
        fail "could not take a picture of window $1"
}

# press_key WINDOW KEY: a key pressed and released; the program's full-screen window
# holds the keyboard, so the key goes to it through the X server (XTEST) as a user's
# would. 1 when xdotool could not press it.
press_key() { xdotool key "$2" 2>/dev/null; }

# speed_line KIND VALUE: the Speed line of the settings file for Speed stored as KIND
# (dword, text, qword or binary, the bytes in hexadecimal) with VALUE, as the program
# writes a value of that type.
speed_line() {
    case $1 in
        dword) printf 'Speed=dword:%08x' "$2" ;;
        text) printf 'Speed=hex(1):%s' "$(utf16_bytes "$2")" ;;
        qword) printf 'Speed=hex(b):%s' "$(le_bytes "$2" 8)" ;;
        binary) printf 'Speed=hex(3):%s' "$(sed 's/../&,/g; s/,$//' <<<"$2")" ;;
        *) fail "no kind of stored Speed '$1'" ;;
    esac
}

# utf16_bytes TEXT: the ASCII text as UTF-16LE with its terminator, "35,00,...,00,00".
utf16_bytes() {
    local text=$1 i bytes=""
    for ((i = 0; i < ${#text}; i++)); do
        bytes+=$(printf '%02x,00,' "'${text:i:1}")
    done
    echo "${bytes}00,00"
}

# le_bytes NUMBER COUNT: the number's COUNT bytes, least significant first.
le_bytes() {
    local n=$(($1)) i bytes=()
    for ((i = 0; i < $2; i++)); do
        bytes+=("$(printf '%02x' $(((n >> (8 * i)) & 255)))")
    done
    local IFS=,
    echo "${bytes[*]}"
}

# store_speed KIND VALUE: the settings file holds the section and that Speed line.
store_speed() {
    mkdir -p "$SETTINGS_DIR"
    printf '%s\n' "$SETTINGS_SECTION" "$(speed_line "$1" "$2")" >"$SETTINGS_FILE"
}

forget_settings() { rm -rf "$SETTINGS_DIR"; }

# settings_state: every entry below the home and the configuration folder with its
# type, mode and size, and the checksum of each regular file; two equal listings mean
# nothing was written.
settings_state() {
    local folder
    for folder in "$E2E_HOME" "$E2E_CONFIG"; do
        (cd "$folder" && find . -mindepth 1 -printf '%p %y %m %s\n' | sort &&
            find . -type f -readable -exec sha256sum {} + 2>/dev/null | sort -k 2)
    done
}

# preview_host_start LIFETIME_MS LINGER_MS: a window to preview in
# (x-preview-host), which lives LIFETIME_MS; sets HOST_PID, HOST_OUT, AREA (the window's
# id, in decimal) and AREA_SIZE ("WIDTHxHEIGHT"). 1 when it printed no id within 10 s.
preview_host_start() {
    HOST_OUT=$E2E_WORK/host$E2E_RUNS.$RANDOM
    "$E2E_HELPERS/x-preview-host" "$@" </dev/null >"$HOST_OUT" 2>&1 &
    HOST_PID=$!
    track "$HOST_PID"
    AREA='' AREA_SIZE=''
    await_line "$HOST_OUT" '^[0-9]+$' 10 || return 1
    AREA=$LINE
    AREA_SIZE=$(window_geometry "$AREA")
    AREA_SIZE=${AREA_SIZE%%+*}
}

# preview_child AREA: "ID WIDTHxHEIGHT+X+Y" of the first mapped child of the window, or
# nothing.
preview_child() { windows_in "$1" | head -n 1; }

# desktop_window: the root window, the desktop here.
desktop_window() { echo "$E2E_ROOT"; }

# expect_no_window ID: no window has that id here.
expect_no_window() { windows_in "$1" >/dev/null && fail "$1 is a window here"; }
