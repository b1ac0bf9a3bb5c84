#!/bin/bash
# command-lines.sh QUIBEL HELPER-FOLDER
# The native program run with the command lines of the Windows build's table
# (tests/hostile/command-lines.sh), X window ids where Windows has handles, and with
# the host's options, good and bad. Each case ends with its exit code and the window its
# mode calls for, seen from outside: the full-screen window over the whole screen
# (closed with a key), a preview inside a host window (ended when the host destroys
# it), a picture drawn into the host's own window or the root (--root), or no window at
# all; the settings mode says where Speed lives. A bad option, and a window id that
# names no window, give one line on stderr, exit 0 and no window. No case writes
# anything in the home or the settings folder.
# Prints a table of every case; fails when any case differs from what it should do.
. "$(dirname "$0")/hostile-native-lib.sh" || exit 2
hn_check_display

host_lifetime_ms=3000
host_w=320
host_h=240
# Natively an argument may be up to 131072 bytes (Linux's MAX_ARG_STRLEN), so the
# Windows build's lines that the system refuses there (over 32767 characters) run here.
fits=32000
too_long_on_windows=65536
settings_text='[Software\Corvane\Quibel Configuration Screen Saver\Settings]
Speed=dword:00000014'

. "$(dirname "$0")/../lib/table.sh"
row_format='%-3s %-44s %-16s %-7s %-44s %6s  %-7s %s'

# needs_host WANT ARGS...: whether the case runs with a host window.
needs_host() {
    local want=$1
    shift
    [ "$want" = preview ] || [[ $want == host-root* ]] || [[ "$*" == *@H@* ]] || [[ "$*" == *@X@* ]]
}

# watch_for_windows PID: SEEN becomes "window ... (unexpected)" when a top-level window
# or a child in the host shows while the process runs (at most 5 s).
watch_for_windows() {
    local limit_ms=$(($(now_ms) + 5000)) window
    while kill -0 "$1" 2>/dev/null && [ "$(now_ms)" -le "$limit_ms" ]; do
        window=$(new_window "$BEFORE")
        [ -z "$window" ] && [ -n "$HOST_ID" ] && window=$(windows_in "$HOST_ID" | head -n 1)
        [ -n "$window" ] && { SEEN="window $window (unexpected)"; return; }
        sleep 0.01
    done
}

# watch_preview PID: SEEN becomes "preview CHILD GEOMETRY in host" once the program's
# window shows inside the host, before the host's time is up.
watch_preview() {
    local limit_ms=$(($(now_ms) + host_lifetime_ms - 500)) child=""
    while [ -z "$child" ] && kill -0 "$1" 2>/dev/null && [ "$(now_ms)" -lt "$limit_ms" ]; do
        child=$(windows_in "$HOST_ID" | head -n 1)
        [ -z "$child" ] && sleep 0.02
    done
    [ -n "$child" ] && SEEN="preview ${child% *} ${child#* } in host"
    local other
    other=$(new_window "$BEFORE")
    [ -n "$other" ] && SEEN="window $other (unexpected)"
}

# watch_drawing PID WINDOW WHERE: SEEN becomes "drawn in WHERE" when the window's picture
# changes within 2 s while no window of the program's own shows.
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
    other=$(new_window "$BEFORE")
    [ -z "$other" ] && [ -n "$HOST_ID" ] && other=$(windows_in "$HOST_ID" | head -n 1)
    [ -n "$other" ] && SEEN="window $other (unexpected)"
}

# observe WANT PID: what shows while the program runs (SEEN), and how it is ended.
observe() {
    local want=$1 pid=$2
    SEEN=none
    case $want in
        full)
            await_new_window "$pid" 10 "$BEFORE"
            if [ -n "$FOUND_WINDOW" ]; then
                SEEN="window ${FOUND_WINDOW#* }"
                sleep 0.3
                press_key
            fi
            END_LIMIT=5
            ;;
        preview)
            watch_preview "$pid"
            END_LIMIT=$((host_lifetime_ms / 1000 + 5))
            ;;
        host-root)
            watch_drawing "$pid" "$HOST_ID" "host"
            END_LIMIT=$((host_lifetime_ms / 1000 + 5))
            ;;
        host-root-signal)
            # Ended by the host while its window stays.
            watch_drawing "$pid" "$HOST_ID" "host"
            kill -TERM "$pid" 2>/dev/null
            END_LIMIT=5
            ;;
        root)
            # Drawn into the root, it ends as the host ends it: with a signal.
            watch_drawing "$pid" "$HN_ROOT" "root"
            kill -TERM "$pid" 2>/dev/null
            END_LIMIT=5
            ;;
        *)
            watch_for_windows "$pid"
            END_LIMIT=5
            ;;
    esac
}

# wanted_seen WANT: what SEEN must start with.
wanted_seen() {
    case $1 in
        full) echo "window ${HN_SCREEN_W}x$HN_SCREEN_H+0+0" ;;
        preview) echo "preview " ;;
        host-root*) echo "drawn in host" ;;
        root) echo "drawn in root" ;;
        *) echo none ;;
    esac
}

# check_output WANT LABEL OUT: what the program printed. A refused option: one line
# "quibel: ..." on stderr; a window id that names no window: one line that says so.
# The settings mode: where Speed lives, on stdout. Anything
# else: nothing at all. Sets STDERR_SHOWN.
check_output() {
    local want=$1 label=$2 out=$3 errors
    errors=$(lines_of "$out.err")
    STDERR_SHOWN="-"
    [ "$errors" != 0 ] && STDERR_SHOWN="$(head -c 160 "$out.err" | head -n 1)"
    [ "$errors" -gt 1 ] && STDERR_SHOWN+=" (+$((errors - 1)) lines)"
    local said='^quibel: '
    [ "$want" = no-window ] && said='^quibel: no X window [0-9]+ \(0x[0-9a-f]+\) to draw in$'
    if [ "$want" = refused ] || [ "$want" = no-window ]; then
        { [ "$errors" = 1 ] && grep -Eq "$said" "$out.err"; } ||
            problem "$label: want one line '$said' on stderr, got $errors: $(head -c 300 "$out.err")"
    elif [ "$errors" != 0 ]; then
        problem "$label: want nothing on stderr, got: $(head -c 300 "$out.err")"
    fi
    if [ "$want" = settings ]; then
        { grep -qF "Speed=dword:" "$out.out" && grep -qF "$HN_CONFIG/quibel/settings.ini" "$out.out"; } ||
            problem "$label: the settings mode did not say where Speed lives: $(head -c 300 "$out.out")"
    elif [ -s "$out.out" ]; then
        problem "$label: want nothing on stdout, got: $(head -c 300 "$out.out")"
    fi
    check_no_report "$label" "$out.err"
}

# own_server_begin: the case runs on a private X server: drawn into the root, the
# program changes the root window's colormap at depth 8, which must be as it was when it
# has ended; on the shared display a failure would break every later window.
own_server_begin() {
    private_server_start || { problem "no private X server: $DISPLAY_PROBLEM"; return 1; }
    SHARED_DISPLAY=$DISPLAY SHARED_ROOT=$HN_ROOT
    export DISPLAY=$PRIVATE_DISPLAY
    HN_ROOT=$(root_window)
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
    HN_ROOT=$SHARED_ROOT
}

# check_host_colormap LABEL: the host's window has its colormap back once the program
# that drew into it has ended.
check_host_colormap() {
    local colormap
    colormap=$(xwininfo -id "$HOST_ID" | sed -n 's/^ *Colormap: \([0-9a-fx]*\).*/\1/p')
    [ "$colormap" = "$HOST_COLORMAP" ] ||
        problem "$1: the host window's colormap is '$colormap' after the run, $HOST_COLORMAP before"
}

# one_case WANT ARGS...: WANT is settings, full, preview, host-root (--root with
# XSCREENSAVER_WINDOW naming the host; host-root-signal: ended by a signal while the
# host's window stays), root, none, no-window (a window id that names no window) or
# refused (a bad host option). In
# the arguments @H@ stands for the host window's id in decimal, @X@ in hexadecimal and
# @R@ for the root window's.
one_case() {
    local want=$1
    shift
    local args=("$@") label="" arg out=$HN_WORK/case failures=$HN_FAILURES
    HOST_ID='' HOST_PID='' HN_ENV=''
    if needs_host "$want" "${args[@]}"; then
        # A host that the case kills itself lives longer than the program's run.
        local lifetime_ms=$host_lifetime_ms
        [ "$want" = host-root-signal ] && lifetime_ms=$((host_lifetime_ms * 4))
        start_host "$lifetime_ms" "$host_w" "$host_h"
        [ -n "$HOST_ID" ] || { problem "the host window printed no id"; return; }
        HOST_COLORMAP=$(xwininfo -id "$HOST_ID" | sed -n 's/^ *Colormap: \([0-9a-fx]*\).*/\1/p')
        args=("${args[@]//@H@/$HOST_ID}")
        args=("${args[@]//@X@/$(printf '0x%x' "$HOST_ID")}")
        [[ $want == host-root* ]] && HN_ENV="XSCREENSAVER_WINDOW=$HOST_ID"
    fi
    if [ "$want" = root ]; then
        own_server_begin || return
    fi
    args=("${args[@]//@R@/$HN_ROOT}")
    for arg in "${args[@]}"; do
        label+="$(shown "$arg") "
    done
    [ ${#args[@]} = 0 ] && label="(no argument)"
    [ -n "$HN_ENV" ] && label="$HN_ENV $label"
    [ "$want" = root ] && label+="(own X server)"
    local home_before
    home_before=$(tree_of "$HN_WORK/home")
    BEFORE=$(windows_in)
    launch "$out" "${args[@]}"
    local pid=$LAUNCHED_PID start_ms=$LAUNCHED_MS
    observe "$want" "$pid"
    await_end "$pid" "$END_LIMIT"
    local code=$ENDED_CODE took=$((ENDED_MS - start_ms))
    [ "$want" = host-root-signal ] && check_host_colormap "$label"
    if [ -n "$HOST_PID" ]; then
        [ "$want" = preview ] || [ "$want" = host-root ] || kill "$HOST_PID" 2>/dev/null
        await_end "$HOST_PID" 10
    fi

    NCASE=$((NCASE + 1))
    local want_seen verdict=ok
    want_seen=$(wanted_seen "$want")
    { [ "$code" = 0 ] && [[ $SEEN == "$want_seen"* ]]; } ||
        problem "$label: exit $code, $SEEN; want exit 0, $want_seen"
    [ "$want" = preview ] && [[ $SEEN != *" ${host_w}x$host_h+0+0 in host" ]] &&
        problem "$label: the preview does not cover the host's ${host_w}x$host_h: $SEEN"
    check_output "$want" "$label" "$out"
    [ "$(tree_of "$HN_WORK/home")" = "$home_before" ] ||
        problem "$label: the home or the settings folder changed: $(diff <(echo "$home_before") <(tree_of "$HN_WORK/home") | head -n 5 | tr '\n' ' ')"
    [ "$want" = root ] && own_server_end "$label"
    [ "$HN_FAILURES" != "$failures" ] && verdict=WRONG
    row "$NCASE" "$label" "$want" "$code" "$SEEN" "$took" "$verdict" "$STDERR_SHOWN"
}

fresh_home home
mkdir -p "$HN_CONFIG/quibel"
printf '%s\n' "$settings_text" >"$HN_CONFIG/quibel/settings.ini"

check_windows_absent() {
    local id
    for id in "$@"; do
        "$HN_HELPERS/hostile-x-windows" "$id" >/dev/null 2>&1 && problem "$id is a window here"
    done
}
echo "check: no window is named 4711 here"
check_windows_absent 4711

NCASE=0
long_s="s$(long_x $((fits - 1)))"
long_q="q$(long_x $((fits - 1)))"
long_digits=$(long_x "$fits" 9)
huge_s="s$(long_x $((too_long_on_windows - 1)))"
huge_digits=$(long_x "$too_long_on_windows" 9)

# The Windows build's table.
native_case() { one_case "$2" "${@:3}"; }
command_line_rows native_case
# The root is the desktop here: never destroyed, so a preview there would cover the
# screen and never end; none is made.
one_case none "/p" "@R@"

# The host's options.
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

echo
# shellcheck disable=SC2059
printf "$row_format\n" "#" "arguments" "want" "exit" "seen" "ms" "verdict" "stderr"
printf '%s\n' "${TABLE[@]}"
echo
echo "host window: ${host_w}x$host_h, destroyed after $host_lifetime_ms ms; root window $HN_ROOT"
finish "$NCASE command lines: each ends with its exit code and the window its mode calls for"
