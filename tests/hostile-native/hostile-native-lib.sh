# shellcheck shell=bash
# Sourced by the native hostile-input scripts, which CTest runs as
#   SCRIPT QUIBEL HELPER-FOLDER
# with DISPLAY, QUIBEL_X_DEPTH and QUIBEL_X_SPARE_DISPLAY set (quibel_hostile_x_script).
# Runs of the built program looked at from outside through this folder's X clients
# (hostile-x-host, hostile-x-windows, hostile-x-changes); a check that fails is noted
# and the script goes on, so that a whole table of cases is run and shown.
set -u

HN_QUIBEL=${1:?the program}
HN_HELPERS=${2:?the folder of the hostile-x helpers}
HN_DEPTH=${QUIBEL_X_DEPTH:?the depth of the display}
HN_FAILURES=0
HN_PIDS=()
HN_WORK=$(mktemp -d "${TMPDIR:-/tmp}/quibel-hostile-native.XXXXXX")

# Only a process that is still this script's child: a number may have been given anew.
hn_cleanup() {
    local pid stat fields
    for pid in "${HN_PIDS[@]}"; do
        stat=$(cat "/proc/$pid/stat" 2>/dev/null) || continue
        read -r -a fields <<<"${stat##*) }"
        [ "${fields[1]}" = "$$" ] && kill -9 "$pid" 2>/dev/null
    done
    [ -n "${PRIVATE_RUN:-}" ] && DISPLAY=$PRIVATE_DISPLAY display_x_stop "$PRIVATE_RUN"
    rm -rf "$HN_WORK"
}
trap hn_cleanup EXIT

now_ms() { date +%s%3N; }

# problem TEXT: a check that failed; the script goes on and fails at the end.
problem() {
    echo "FAIL (depth $HN_DEPTH): $*"
    HN_FAILURES=$((HN_FAILURES + 1))
}

# finish TEXT: the end of the script, 0 when no check failed.
finish() {
    if [ "$HN_FAILURES" = 0 ]; then
        echo "PASS (depth $HN_DEPTH): $*"
        exit 0
    fi
    echo "$HN_FAILURES check(s) failed (depth $HN_DEPTH)"
    exit 1
}

# The display must be there and have the depth the test is named after.
hn_check_display() {
    local depth
    depth=$(xdpyinfo 2>/dev/null | sed -n 's/^ *depth of root window: *\([0-9]*\) planes.*/\1/p')
    if [ "$depth" != "$HN_DEPTH" ]; then
        echo "display '${DISPLAY:-}' is not there at depth $HN_DEPTH (root depth '$depth')"
        exit 2
    fi
    read -r HN_SCREEN_W HN_SCREEN_H < <(xdotool getdisplaygeometry)
    HN_ROOT=$(root_window)
    echo "display $DISPLAY: depth $HN_DEPTH, ${HN_SCREEN_W}x$HN_SCREEN_H, root window $HN_ROOT"
}

# root_window: the root window's id in decimal.
root_window() {
    local id
    id=$(xwininfo -root | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
    echo $((id))
}

# windows_in [WINDOW]: the mapped children of WINDOW (the root by default), one
# "ID WIDTHxHEIGHT+X+Y" a line.
windows_in() { "$HN_HELPERS/hostile-x-windows" "$@" 2>/dev/null; }

# picture_changes WINDOW MS: "grabs G changes C ms T" of the window read back for MS.
picture_changes() { "$HN_HELPERS/hostile-x-changes" "$@" 2>/dev/null; }

# fresh_home NAME: a home and a configuration folder of their own for the program's
# runs (HN_HOME, HN_CONFIG); nothing of the real home is seen or touched.
fresh_home() {
    HN_HOME=$HN_WORK/$1/home
    HN_CONFIG=$HN_WORK/$1/config
    mkdir -p "$HN_HOME" "$HN_CONFIG"
}

# tree_of FOLDER: every entry below the folder with its type, mode and size, and the
# checksum of each regular file; two equal listings mean nothing was written.
tree_of() {
    (cd "$1" && find . -mindepth 1 -printf '%p %y %m %s\n' | sort &&
        find . -type f -readable -exec sha256sum {} + 2>/dev/null | sort -k 2)
}

# launch OUT ARGS...: the program in the background with the home of fresh_home, its
# standard output in OUT.out and its errors in OUT.err; sets LAUNCHED_PID and
# LAUNCHED_MS. HN_ENV may hold more NAME=VALUE words for its environment.
launch() {
    local out=$1
    shift
    LAUNCHED_MS=$(now_ms)
    # shellcheck disable=SC2086 # HN_ENV is words
    env HOME="$HN_HOME" XDG_CONFIG_HOME="$HN_CONFIG" ${HN_ENV:-} \
        "$HN_QUIBEL" "$@" </dev/null >"$out.out" 2>"$out.err" &
    LAUNCHED_PID=$!
    HN_PIDS+=("$LAUNCHED_PID")
}

# start_host LIFETIME_MS [WIDTH HEIGHT]: a host window (hostile-x-host); sets HOST_PID and
# HOST_ID (empty when it printed none within 5 s).
start_host() {
    local out=$HN_WORK/host.$RANDOM
    "$HN_HELPERS/hostile-x-host" "$@" >"$out" 2>&1 &
    HOST_PID=$!
    HN_PIDS+=("$HOST_PID")
    HOST_ID=
    for _ in $(seq 250); do
        HOST_ID=$(head -n 1 "$out")
        [[ $HOST_ID =~ ^[0-9]+$ ]] && return
        sleep 0.02
    done
    HOST_ID=
}

# await_new_window PID SECONDS BEFORE: sets FOUND_WINDOW to "ID GEOMETRY" of the first
# mapped top-level window not in BEFORE (a listing of windows_in) that shows while the
# process runs, within the time; nothing when none did.
await_new_window() {
    local limit_ms=$(($(now_ms) + $2 * 1000))
    FOUND_WINDOW=
    while kill -0 "$1" 2>/dev/null && [ "$(now_ms)" -le "$limit_ms" ]; do
        FOUND_WINDOW=$(new_window "$3")
        [ -n "$FOUND_WINDOW" ] && return
        sleep 0.02
    done
}

# new_window BEFORE: the first mapped top-level window that is not in BEFORE.
new_window() {
    comm -13 <(sort <<<"$1") <(windows_in | sort) | head -n 1
}

# await_end PID SECONDS: sets ENDED_CODE (the exit code, or "running" when the process
# is still there after the time; it is then killed) and ENDED_MS.
await_end() {
    local limit_ms=$(($(now_ms) + $2 * 1000))
    while kill -0 "$1" 2>/dev/null; do
        if [ "$(now_ms)" -gt "$limit_ms" ]; then
            ENDED_CODE=running
            ENDED_MS=$(now_ms)
            kill -9 "$1" 2>/dev/null
            wait "$1" 2>/dev/null
            return
        fi
        sleep 0.01
    done
    ENDED_MS=$(now_ms)
    wait "$1"
    ENDED_CODE=$?
}

# press_key: a key pressed and released; the full-screen window holds the keyboard.
press_key() {
    xdotool keydown Escape 2>/dev/null
    xdotool keyup Escape 2>/dev/null
}

# sanitizer_report FILE: the first line of an AddressSanitizer, LeakSanitizer or
# UndefinedBehaviorSanitizer report in FILE, or nothing.
sanitizer_report() {
    grep -m 1 -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|UndefinedBehaviorSanitizer|SUMMARY: .*Sanitizer' "$1"
}

# check_no_report LABEL FILE: a failure when the run's errors hold a sanitizer's report.
check_no_report() {
    local report
    report=$(sanitizer_report "$2")
    [ -z "$report" ] || problem "$1: a sanitizer's report on stderr: $report"
}

# lines_of FILE: how many lines the file holds (a last line without its newline counts).
lines_of() { awk 'END { print NR }' "$1"; }

# A private X server, for the cases that damage or kill theirs: on the spare display
# (QUIBEL_X_SPARE_DISPLAY), at the test's depth and screen size, started through
# tools/lib/xvfb.sh. It keeps its state when its last client goes (-noreset), so that
# what a run leaves behind can be seen.
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib" && pwd)/xvfb.sh"

# private_server_start: sets PRIVATE_DISPLAY and PRIVATE_PID; 1 when it did not start.
# Started from a subshell, the server is no job of this shell, which would otherwise
# report its kill.
private_server_start() {
    PRIVATE_DISPLAY=${QUIBEL_X_SPARE_DISPLAY:?the spare display}
    PRIVATE_RUN=$HN_WORK/private-server
    local problem
    problem=$(DISPLAY=$PRIVATE_DISPLAY display_x_open "$PRIVATE_RUN" \
        "${HN_SCREEN_W}x$HN_SCREEN_H" "$HN_DEPTH" -noreset >/dev/null 2>&1 ||
        echo "$DISPLAY_PROBLEM")
    [ -z "$problem" ] || { DISPLAY_PROBLEM=$problem; return 1; }
    PRIVATE_PID=$(display_pid "$PRIVATE_RUN" xvfb)
}

# private_server_stop: the private server ended, and waited for.
private_server_stop() { DISPLAY=$PRIVATE_DISPLAY display_x_stop "$PRIVATE_RUN"; }

# root_colormap: the root window's colormap as the server tells it.
root_colormap() { xwininfo -root | sed -n 's/^ *Colormap: \([0-9a-fx]*\).*/\1/p'; }
