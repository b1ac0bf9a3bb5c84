#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# command-lines.sh DEPTH BUILD PROGRAM HELPERS
# The program run with odd and hostile command lines (the table of tests/lib/table.sh,
# with the outcome each build must give), window ids of a preview host for handles, the
# desktop's own, and natively with the host's options, good and bad. Each case ends with
# the exit code and the window its mode calls for, seen from outside: the full-screen
# window over the whole screen (closed with a key), a preview over the whole of a host's
# preview area (ended when the host destroys it), natively a picture drawn into the
# host's window or the root (--root), or no window at all; the settings mode opens the
# dialog under Wine (closed with Escape) and natively says where Speed lives. No case
# leaves a process of the program or changes the stored settings. Natively a bad
# option gives its line and the usage line on stderr and exit 1, a window id that names
# no window, or a display that is not there, one line and exit 1; --help prints the
# usage and --version the version, each with exit 0.
# Prints a table of every case; fails when any case differs from what it should do.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/table.sh"
host_lifetime_ms=3000
# What Windows, and so Wine, allows on a command line: 32767 characters in all. Natively
# an argument may be up to 131072 bytes (Linux's MAX_ARG_STRLEN), so there the lines
# longer than that run.
fits=32000
too_long=65536
row_format='%-3s %-44s %-16s %-7s %-44s %6s  %-7s %s'

# Outcomes:
#   settings   Wine: the settings dialog, closed with Escape; natively no window, and
#              where Speed lives said on stdout
#   full       the full-screen window over the whole screen, closed with Escape
#   preview    a window of the program's over the host's whole preview area (@H@)
#   none       no window, exit code 0
#   too-long   Wine: the system does not start the program (exit code 1), no window
#   refused    natively: a bad option, one line "quibel: ..." and the usage line on
#              stderr, exit code 1, no window
#   no-window  natively: a window id that names no window, one line that says so, exit
#              code 1
#   no-display natively: a display that cannot be opened, one line "quibel: ...", exit
#              code 1
#   usage      natively: the usage on stdout, exit code 0, no window
#   version    natively: "quibel X.Y.Z" on stdout, exit code 0, no window
#   host-root  natively: --root with XSCREENSAVER_WINDOW naming the host's window, which
#              it draws into (host-root-signal: ended by SIGTERM while that stays, it
#              ends by that signal: the shell sees 143)
#   root       natively: drawn into the root, on an X server of the case's own, ended
#              by SIGTERM as a host ends it (143)

# wanted WANT: the exit code (WANT_CODE) and what must be seen (WANT_SEEN, the start of
# SEEN) for the outcome.
wanted() {
    WANT_CODE=0
    case $E2E_BUILD:$1 in
        wine:settings) WANT_SEEN="dialog " ;;
        *:full) WANT_SEEN="window ${E2E_SCREEN_W}x$E2E_SCREEN_H+0+0" ;;
        *:preview) WANT_SEEN="preview " ;;
        *:host-root) WANT_SEEN="drawn in host" ;;
        wine:too-long) WANT_SEEN=none WANT_CODE=1 ;;
        native:refused | native:no-window | native:no-display) WANT_SEEN=none WANT_CODE=1 ;;
        # Ended by SIGTERM, the program ends by it: the shell sees 128 + 15.
        native:host-root-signal) WANT_SEEN="drawn in host" WANT_CODE=143 ;;
        native:root) WANT_SEEN="drawn in root" WANT_CODE=143 ;;
        *) WANT_SEEN=none ;;
    esac
}

# needs_host WANT ARGS...: whether the case runs with a preview host.
needs_host() {
    local want=$1
    shift
    [ "$want" = preview ] || [[ $want == host-root* ]] || [[ "$*" == *@H@* ]] || [[ "$*" == *@X@* ]]
}

# unexpected_window PID: a window of the program's own, or a child in the host's
# preview area, or nothing.
unexpected_window() {
    local window
    window=$(program_window "$1")
    [ -z "$window" ] && [ -n "$AREA" ] && window=$(preview_child "$AREA")
    echo "$window"
}

# watch_for_windows PID: SEEN becomes "window ... (unexpected)" when a window shows while
# the process runs (at most 5 s).
watch_for_windows() {
    local limit_ms=$(($(now_ms) + 5000)) window
    while kill -0 "$1" 2>/dev/null && [ "$(now_ms)" -le "$limit_ms" ]; do
        window=$(unexpected_window "$1")
        [ -n "$window" ] && { SEEN="window $window (unexpected)"; return; }
        sleep 0.01
    done
}

# watch_preview PID: SEEN becomes "preview CHILD GEOMETRY in host" once the program's
# window shows inside the host's preview area, before the host's time is up.
watch_preview() {
    local limit_ms=$((HOST_START_MS + host_lifetime_ms - 500)) child=""
    while [ -z "$child" ] && kill -0 "$1" 2>/dev/null && [ "$(now_ms)" -lt "$limit_ms" ]; do
        child=$(preview_child "$AREA")
        [ -z "$child" ] && sleep 0.02
    done
    [ -n "$child" ] && SEEN="preview $child in host"
    local other
    other=$(program_window "$1")
    [ -n "$other" ] && SEEN="window $other (unexpected)"
}

# watch_drawing PID WINDOW WHERE: natively, SEEN becomes "drawn in WHERE" when the
# window's picture changes within 2 s while no window of the program's own shows.
watch_drawing() {
    local limit_ms=$(($(now_ms) + 2000)) changes
    while kill -0 "$1" 2>/dev/null && [ "$(now_ms)" -lt "$limit_ms" ]; do
        changes=$(picture_changes "$2" 200)
        if [[ $changes =~ changes\ [1-9] ]]; then
            SEEN="drawn in $3"
            break
        fi
    done
    local other
    other=$(unexpected_window "$1")
    [ -n "$other" ] && SEEN="window $other (unexpected)"
}

# observe WANT PID: what shows while the program runs (SEEN), and how it is ended: how
# long it may take then (END_LIMIT, seconds).
observe() {
    local want=$1 pid=$2
    SEEN=none END_LIMIT=5
    case $E2E_BUILD:$want in
        wine:settings | *:full)
            await_program_window "$pid" 20
            if [ -n "$FOUND_WINDOW" ]; then
                SEEN="window ${FOUND_WINDOW#* }"
                [ "$want" = settings ] && SEEN="dialog ${FOUND_WINDOW#* }"
                sleep 0.3
                press_key "${FOUND_WINDOW%% *}" Escape
            fi
            ;;
        *:preview)
            watch_preview "$pid"
            END_LIMIT=$((host_lifetime_ms / 1000 + 5))
            ;;
        native:host-root)
            watch_drawing "$pid" "$AREA" host
            END_LIMIT=$((host_lifetime_ms / 1000 + 5))
            ;;
        native:host-root-signal)
            # Ended by the host while its window stays.
            watch_drawing "$pid" "$AREA" host
            kill -TERM "$pid" 2>/dev/null
            ;;
        native:root)
            # Drawn into the root, it ends as the host ends it: with a signal.
            watch_drawing "$pid" "$E2E_ROOT" root
            kill -TERM "$pid" 2>/dev/null
            ;;
        *) watch_for_windows "$pid" ;;
    esac
}

# The line the native program's usage starts with, and after a refused option ends its
# stderr with; and the line of its usage for the host's list of display modes.
usage_line='usage: quibel [--root | --window-id ID | --window] [--display NAME] [--speed N]'
programs_line="  quibel --root  \\n\\"

# check_native_stderr WANT LABEL: what the native program wrote on stderr. A refused
# option: one line "quibel: ..." and the usage line; a window id that names no window,
# or a display that cannot be opened: one line that says so. Anything else: nothing.
check_native_stderr() {
    local want=$1 label=$2 errors said='^quibel: ' lines=1
    errors=$(lines_of "$E2E_ERR")
    [ "$want" = no-window ] && said='^quibel: no X window [0-9]+ \(0x[0-9a-f]+\) to draw in$'
    [ "$want" = refused ] && lines=2
    case $want in
        refused | no-window | no-display)
            { [ "$errors" = "$lines" ] && head -n 1 "$E2E_ERR" | grep -Eq "$said"; } ||
                problem "$label: want $lines line(s) on stderr, the first like '$said'; got $errors: $(head -c 300 "$E2E_ERR")"
            [ "$want" != refused ] || [ "$(tail -n 1 "$E2E_ERR")" = "$usage_line" ] ||
                problem "$label: the usage line does not end stderr: $(tail -n 1 "$E2E_ERR")"
            ;;
        *)
            [ "$errors" = 0 ] || problem "$label: want nothing on stderr, got: $(head -c 300 "$E2E_ERR")"
            ;;
    esac
}

# check_native_stdout WANT LABEL: what the native program printed on stdout. The
# settings mode: where Speed lives; --help: the usage, with the settings file and the
# line for the host's list; --version: the version alone. Anything else: nothing.
check_native_stdout() {
    local want=$1 label=$2
    case $want in
        settings)
            { grep -qF "Speed=dword:" "$E2E_OUT" && grep -qF "$SETTINGS_FILE" "$E2E_OUT"; } ||
                problem "$label: the settings mode did not say where Speed lives: $(head -c 300 "$E2E_OUT")"
            ;;
        usage)
            { [ "$(head -n 1 "$E2E_OUT")" = "$usage_line" ] &&
                grep -qxF "The settings file: $SETTINGS_FILE" "$E2E_OUT" &&
                grep -qxF -- "$programs_line" "$E2E_OUT"; } ||
                problem "$label: not the usage, with the settings file and the programs: line: $(head -c 300 "$E2E_OUT")"
            ;;
        version)
            { [ "$(lines_of "$E2E_OUT")" = 1 ] && grep -Eqx 'quibel [0-9]+\.[0-9]+\.[0-9]+' "$E2E_OUT"; } ||
                problem "$label: want one line 'quibel X.Y.Z' on stdout, got: $(head -c 300 "$E2E_OUT")"
            ;;
        *)
            if [ -s "$E2E_OUT" ]; then
                problem "$label: want nothing on stdout, got: $(head -c 300 "$E2E_OUT")"
            fi
            ;;
    esac
}

# check_native_output WANT LABEL: what the native program printed, on stderr and on
# stdout, and no sanitizer's report. (Under Wine the program has no output of its own.)
check_native_output() {
    check_native_stderr "$@"
    check_native_stdout "$@"
    local report
    report=$(sanitizer_report "$E2E_ERR")
    [ -z "$report" ] || problem "$label: a sanitizer's report on stderr: $report"
}

# The first line on stderr, as the table shows it.
stderr_shown() {
    local errors
    errors=$(lines_of "$E2E_ERR")
    if [ "$errors" = 0 ]; then
        echo "-"
    elif [ "$errors" = 1 ]; then
        head -c 160 "$E2E_ERR" | head -n 1
    else
        echo "$(head -c 160 "$E2E_ERR" | head -n 1) (+$((errors - 1)) lines)"
    fi
}

# own_server_begin: natively, the case runs on a private X server: drawn into the
# root, the program changes the root window's colormap at depth 8, which must be as it
# was when it has ended; on the shared display a failure would break every later window.
own_server_begin() {
    private_server_start "$E2E_DEPTH" || { problem "no private X server: $DISPLAY_PROBLEM"; return 1; }
    SHARED_DISPLAY=$DISPLAY SHARED_ROOT=$E2E_ROOT
    export DISPLAY=$PRIVATE_DISPLAY
    E2E_ROOT=$(root_window)
    BEFORE_COLORMAP=$(root_colormap)
}

# own_server_end LABEL
own_server_end() {
    local colormap
    colormap=$(root_colormap)
    [ "$colormap" = "$BEFORE_COLORMAP" ] ||
        problem "$1: the root window's colormap is $colormap after the run, $BEFORE_COLORMAP before"
    private_server_stop
    export DISPLAY=$SHARED_DISPLAY
    E2E_ROOT=$SHARED_ROOT
}

# check_host_colormap LABEL: natively, the host's window has its colormap back once the
# program that drew into it has ended.
check_host_colormap() {
    local colormap
    colormap=$(window_colormap "$AREA")
    [ "$colormap" = "$HOST_COLORMAP" ] ||
        problem "$1: the host window's colormap is '$colormap' after the run, $HOST_COLORMAP before"
}

# one_case WANT ARGS...: the program run with ARGS must give the outcome WANT. In the
# arguments @H@ stands for the host's preview area in decimal, @X@ in hexadecimal and
# @D@ for the desktop window.
one_case() {
    local want=$1
    shift
    local args=("$@") label="" arg failures=$E2E_FAILURES env_before=("${E2E_ENV[@]}")
    AREA='' HOST_PID=''
    if needs_host "$want" "${args[@]}"; then
        # A host that the case kills itself lives longer than the program's run.
        local lifetime_ms=$host_lifetime_ms
        [ "$want" = host-root-signal ] && lifetime_ms=$((host_lifetime_ms * 4))
        HOST_START_MS=$(now_ms)
        preview_host_start "$lifetime_ms" 0 || { problem "the preview host printed no id"; return; }
        [ "$E2E_BUILD" = native ] && HOST_COLORMAP=$(window_colormap "$AREA")
        args=("${args[@]//@H@/$AREA}")
        args=("${args[@]//@X@/$(printf '0x%x' "$AREA")}")
        [[ $want == host-root* ]] && E2E_ENV+=("XSCREENSAVER_WINDOW=$AREA")
    fi
    if [ "$want" = root ]; then
        own_server_begin || return
    fi
    args=("${args[@]//@D@/$DESKTOP}")
    for arg in "${args[@]}"; do
        label+="$(shown "$arg") "
    done
    [ ${#args[@]} = 0 ] && label="(no argument)"
    [ ${#E2E_ENV[@]} != ${#env_before[@]} ] && label="${E2E_ENV[*]: -1} $label"
    [ "$want" = root ] && label+="(own X server)"
    local settings_before
    settings_before=$(settings_state)
    start_program "${args[@]}"
    E2E_ENV=("${env_before[@]}")
    local pid=$E2E_PID
    observe "$want" "$pid"
    await_end "$pid" "$END_LIMIT"
    local code=$ENDED_CODE took=$((ENDED_MS - E2E_START_MS))
    [ "$want" = host-root-signal ] && check_host_colormap "$label"
    if [ -n "$HOST_PID" ]; then
        [ "$want" = preview ] || [ "$want" = host-root ] || kill "$HOST_PID" 2>/dev/null
        await_end "$HOST_PID" 10
    fi

    NCASE=$((NCASE + 1))
    wanted "$want"
    { [ "$code" = "$WANT_CODE" ] && [[ $SEEN == "$WANT_SEEN"* ]]; } ||
        problem "$label: exit $code, $SEEN; want exit $WANT_CODE, $WANT_SEEN"
    [ "$want" = preview ] && [[ $SEEN != *" $AREA_SIZE+0+0 in host" ]] &&
        problem "$label: the preview does not cover the host's $AREA_SIZE preview area: $SEEN"
    local left
    left=$(processes_left "$pid")
    [ -z "$left" ] || problem "$label: left behind: $left"
    [ "$(settings_state)" = "$settings_before" ] ||
        problem "$label: the stored settings changed: $(diff <(echo "$settings_before") <(settings_state) | head -n 5 | tr '\n' ' ')"
    [ "$E2E_BUILD" = native ] && check_native_output "$want" "$label"
    [ "$want" = root ] && own_server_end "$label"
    local verdict=ok
    [ "$E2E_FAILURES" != "$failures" ] && verdict=WRONG
    row "$NCASE" "$label" "$want" "$code" "$SEEN" "$took" "$verdict" "$(stderr_shown)"
}

# The stored settings the settings mode finds.
store_speed dword 20 || fail "could not store Speed 20"
DESKTOP=
check "no window is named 4711 here"
expect_no_window 4711

NCASE=0
long_s="s$(long_x $((fits - 1)))"
long_q="q$(long_x $((fits - 1)))"
long_digits=$(long_x "$fits" 9)
huge_s="s$(long_x $((too_long - 1)))"
huge_digits=$(long_x "$too_long" 9)

case_of_this_build() {
    case $E2E_BUILD in
        wine) one_case "$1" "${@:3}" ;;
        native) one_case "$2" "${@:3}" ;;
    esac
}
command_line_rows case_of_this_build

# The desktop is a window too, but one that is never destroyed: a preview there would
# cover the screen and never end, so none is made. Natively the root is the desktop.
DESKTOP=$(desktop_window)
if [ -n "$DESKTOP" ]; then
    one_case none "/p" "@D@"
else
    problem "no desktop window that covers the screen"
fi

# The host's options, natively.
if [ "$E2E_BUILD" = native ]; then
    . "$(dirname "$0")/../lib/private-server.sh"
    one_case full "--speed" "1" "/s"
    one_case full "-speed" "101" "/s"
    one_case preview "--window-id" "@H@"
    one_case preview "--window-id" "@X@"
    one_case preview "-window-id" "@H@"
    one_case preview "--speed" "50" "--window-id" "@H@"
    one_case host-root "--root"
    one_case host-root-signal "--root"
    one_case root "-root"
    one_case refused "--speed" "abc"
    one_case refused "--speed" "0"
    one_case refused "--speed" "102"
    one_case refused "--speed" "-1"
    one_case refused "--speed" "1e1"
    one_case refused "--speed" ""
    one_case refused "--speed"
    one_case refused "/s" "--speed"
    one_case refused "--speed" "5" "--speed" "abc"
    one_case refused "--window-id" "0"
    one_case refused "--window-id" "junk"
    one_case refused "--window-id" "0x"
    one_case refused "--window-id" "-@H@"
    one_case refused "--window-id" "4294967296"
    one_case refused "--window-id"
    one_case no-window "--window-id" "4711"
    # The host's settings give both for their preview: the window wins.
    one_case preview "--root" "--window-id" "@H@"
    one_case preview "--window-id" "@H@" "-root"
    one_case refused "--frobnicate"
    one_case refused "--frobnicate" "/s"
    one_case refused "/s" "--frobnicate"
    one_case refused "--" "/s"
    one_case refused "--display"
    one_case refused "--display" ""
    one_case refused "--HELP"
    one_case refused "--frobnicate" "--help"
    # The spare display has no server while no case of its own runs one.
    one_case no-display "--display" "$QUIBEL_X_SPARE_DISPLAY" "/s"
    # The display named wins over $DISPLAY, here one without a server.
    env_shared=("${E2E_ENV[@]}")
    E2E_ENV+=("DISPLAY=$QUIBEL_X_SPARE_DISPLAY")
    one_case full "--display" "$DISPLAY" "/s"
    E2E_ENV=("${env_shared[@]}")
    one_case usage "--help"
    one_case usage "-help"
    one_case usage "-h"
    one_case usage "--help" "--frobnicate"
    one_case usage "--root" "--help"
    one_case version "--version"
    one_case version "-version"
fi
forget_settings

echo
# shellcheck disable=SC2059 # the format is the table's
printf "$row_format\n" "#" "arguments" "want" "exit" "seen" "ms" "verdict" "stderr"
printf '%s\n' "${TABLE[@]}"
echo
echo "preview area: $AREA_SIZE, destroyed after $host_lifetime_ms ms; desktop window $DESKTOP"
finish "$NCASE command lines: each ends with its exit code and the window its mode calls for"
