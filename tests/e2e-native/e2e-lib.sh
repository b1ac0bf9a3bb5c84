# shellcheck shell=bash
# Sourced by the native end-to-end scripts, which run the built quibel as a user or a
# screen-saver host runs it and look at it only from outside: X windows, screenshots,
# exit codes and what it prints.
#   . e2e-lib.sh DEPTH QUIBEL
# CTest sets DISPLAY to DEPTH's display (tools/x-display). The work folder, $E2E_WORK,
# is removed when the script passes and kept (and named) when it fails.

e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_DEPTH=${1:?depth}
E2E_QUIBEL=${2:?the quibel program}
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/quibel-e2e-native.XXXXXX")
E2E_PID=
E2E_RUNS=0
# Every other process a script started, ended at exit if still there.
E2E_OTHER_PIDS=()
# The exit code CTest counts as a skip (SKIP_RETURN_CODE, cmake/NativeTest.cmake).
E2E_SKIP=77
# How soon after its cue (an input, a signal, its window's end) the program must be gone.
E2E_END_LIMIT_MS=1000

e2e_cleanup() {
    local status=$? pid
    if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
        kill "$E2E_PID" 2>/dev/null
        wait "$E2E_PID" 2>/dev/null
    fi
    for pid in "${E2E_OTHER_PIDS[@]}"; do
        kill "$pid" 2>/dev/null
    done
    [ "$(type -t e2e_extra_cleanup)" = function ] && e2e_extra_cleanup
    if [ "$status" = 0 ] || [ "$status" = "$E2E_SKIP" ]; then
        rm -rf "$E2E_WORK"
    else
        echo "kept: $E2E_WORK"
    fi
}
trap e2e_cleanup EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# One check, said before it is made.
check() { echo "[ check ] $*"; }

fail() {
    echo "FAIL (depth $E2E_DEPTH): $*"
    exit 1
}

passed() { echo "[ pass  ] $*"; }

skip() {
    echo "[  SKIPPED ] $*"
    exit "$E2E_SKIP"
}

[ -x "$E2E_QUIBEL" ] || fail "no program $E2E_QUIBEL: build the quibel target first"
[ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set (the tests run through CTest, on tools/x-display)"
for tool in xdotool xwininfo xwd convert; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (tools/setup-debian)"
done

# start_quibel ARGS...: the program in the background, with the signals' default
# actions (as from a terminal: a script's background jobs would ignore SIGINT); its
# output goes to $E2E_OUT and $E2E_ERR. The process id is $E2E_PID, the start time
# $E2E_START_MS, the command line $E2E_ARGS.
start_quibel() {
    E2E_RUNS=$((E2E_RUNS + 1))
    E2E_OUT=$E2E_WORK/run$E2E_RUNS.out
    E2E_ERR=$E2E_WORK/run$E2E_RUNS.err
    E2E_ARGS="$*"
    E2E_START_MS=$(now_ms)
    env --default-signal "$E2E_QUIBEL" "$@" </dev/null >"$E2E_OUT" 2>"$E2E_ERR" &
    E2E_PID=$!
}

still_running() { [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; }

# await_exit SECONDS: waits for the program started last; sets E2E_EXIT_CODE and
# E2E_END_MS. Fails when it is still running by then, or when it wrote to stderr.
await_exit() {
    local limit_ms=$(($(now_ms) + $1 * 1000))
    while kill -0 "$E2E_PID" 2>/dev/null; do
        [ "$(now_ms)" -gt "$limit_ms" ] &&
            fail "'$E2E_ARGS' is still running $1 s after it was told to end"
        sleep 0.01
    done
    E2E_END_MS=$(now_ms)
    wait "$E2E_PID"
    E2E_EXIT_CODE=$?
    E2E_PID=
    expect_quiet_stderr "'$E2E_ARGS'" "$E2E_ERR"
}

# expect_quiet_stderr WHAT FILE: the program's stderr holds nothing: no sanitizer
# report (the linux-asan build writes them there) and no message.
expect_quiet_stderr() {
    [ -s "$2" ] || return 0
    if grep -q -E 'Sanitizer|runtime error:' "$2"; then
        fail "$1: a sanitizer report on stderr: $(grep -m 3 -E 'ERROR|SUMMARY|runtime error' "$2" | tr '\n' '|')"
    fi
    fail "$1: wrote to stderr: $(head -c 300 "$2" | tr '\n' '|')"
}

# ends_in_time CASE CUE_MS: the program ends with exit code 0 within the limit of the
# cue (given at CUE_MS); the time it took is printed.
ends_in_time() {
    await_exit 5
    local took=$((E2E_END_MS - $2))
    echo "$1: ended $took ms after, exit code $E2E_EXIT_CODE"
    [ "$E2E_EXIT_CODE" = 0 ] || fail "$1: exit code $E2E_EXIT_CODE, not 0"
    [ "$took" -le "$E2E_END_LIMIT_MS" ] || fail "$1: took $took ms to end, more than $E2E_END_LIMIT_MS"
}

read -r E2E_SCREEN_W E2E_SCREEN_H < <(xdotool getdisplaygeometry) ||
    fail "cannot read the screen's size on $DISPLAY"

# The root window's children, one "ID WIDTHxHEIGHT+X+Y" a line.
top_windows() {
    xwininfo -root -children 2>/dev/null |
        sed -n 's/^ *\(0x[0-9a-f]*\) .*  \([0-9]*x[0-9]*+-*[0-9]*+-*[0-9]*\)  .*/\1 \2/p'
}

# window_fact WINDOW FIELD: one line of xwininfo about the window ("Map State", ...).
window_fact() { xwininfo -id "$1" 2>/dev/null | sed -n "s/^ *$2: *//p"; }

# The first mapped top-level window that covers the screen, or nothing.
screen_window() {
    local id geometry
    while read -r id geometry; do
        [ "$geometry" = "${E2E_SCREEN_W}x${E2E_SCREEN_H}+0+0" ] || continue
        [ "$(window_fact "$id" 'Map State')" = IsViewable ] && { echo "$id"; return; }
    done < <(top_windows)
}

# find_screen_window SECONDS: E2E_WINDOW, the program's window over the screen, once
# it is there; fails when none comes in time or the program ends first.
find_screen_window() {
    local limit_ms=$(($(now_ms) + $1 * 1000))
    E2E_WINDOW=
    while true; do
        E2E_WINDOW=$(screen_window)
        [ -n "$E2E_WINDOW" ] && return
        still_running || fail "'$E2E_ARGS' ended (exit code $(wait "$E2E_PID"; echo $?)) before" \
            "a window covered the screen: $(head -c 300 "$E2E_ERR" | tr '\n' '|')"
        [ "$(now_ms)" -gt "$limit_ms" ] && fail "'$E2E_ARGS': no window covers the screen within $1 s"
        sleep 0.02
    done
}

# expect_windows WHAT BEFORE: the root's children are those listed in BEFORE (from
# top_windows) again: nothing of the program is left.
expect_windows() {
    local now
    now=$(top_windows)
    [ "$now" = "$2" ] ||
        fail "$1: windows left: $(comm -13 <(sort <<<"$2") <(sort <<<"$now") | tr '\n' ' ')"
}

# Where the X pointer is, as "X Y".
pointer_position() { xdotool getmouselocation | sed 's/x:\([0-9-]*\) y:\([0-9-]*\).*/\1 \2/'; }

put_pointer() {
    xdotool mousemove "$1" "$2"
    [ "$(pointer_position)" = "$1 $2" ] ||
        fail "could not put the pointer at ($1, $2): it is at ($(pointer_position))"
}

# grab WINDOW PNG: the window's pixels through its own colormap (at depth 8 the
# program's windows have one of their own; the root's would show other colours).
grab() {
    xwd -id "$1" -silent | convert xwd:- "png:$2" 2>/dev/null ||
        fail "could not take a picture of window $1"
}

# picture_facts PNG: of a picture, IMG_PIXELS, IMG_BLACK and IMG_WHITE (pixels exactly
# (0,0,0) and (255,255,255)), IMG_COLOURS (distinct colours other than black), and of
# its non-black pixels, 8-connected: IMG_REGIONS (how many regions), IMG_BOX (all of
# them within "WxH+X+Y") and IMG_BOX_W, IMG_BOX_H, IMG_BOX_X, IMG_BOX_Y, and of the
# largest region IMG_AREA and its centre IMG_CX, IMG_CY (whole pixels).
picture_facts() {
    local png=$1 histogram
    histogram=$(convert "$png" -format %c histogram:info:-) || fail "cannot read $png"
    read -r IMG_PIXELS IMG_BLACK IMG_WHITE IMG_COLOURS < <(awk '
        { n = $1 + 0; pixels += n; colours++ }
        / #000000 / { black = n }
        / #FFFFFF / { white = n }
        END { print pixels + 0, black + 0, white + 0, colours - (black > 0) }' <<<"$histogram")
    local regions
    regions=$(convert "$png" -fill white +opaque black -define connected-components:verbose=true \
        -connected-components 8 null: | awk '$NF == "srgb(255,255,255)"') ||
        fail "cannot find the regions of $png"
    IMG_REGIONS=0 IMG_AREA=0 IMG_CX=0 IMG_CY=0
    IMG_BOX_W=0 IMG_BOX_H=0 IMG_BOX_X=0 IMG_BOX_Y=0
    [ -n "$regions" ] || { IMG_BOX=none; return; }
    IMG_REGIONS=$(wc -l <<<"$regions")
    read -r IMG_AREA IMG_CX IMG_CY IMG_BOX_X IMG_BOX_Y IMG_BOX_W IMG_BOX_H < <(awk '
        { split($2, b, /[x+]/); split($3, c, ",")
          if ($4 + 0 > area) { area = $4 + 0; cx = int(c[1] + 0.5); cy = int(c[2] + 0.5) }
          if (NR == 1 || b[3] < x0) x0 = b[3]; if (NR == 1 || b[4] < y0) y0 = b[4]
          if (b[3] + b[1] > x1) x1 = b[3] + b[1]; if (b[4] + b[2] > y1) y1 = b[4] + b[2] }
        END { print area, cx, cy, x0, y0, x1 - x0, y1 - y0 }' <<<"$regions")
    IMG_BOX="${IMG_BOX_W}x${IMG_BOX_H}+${IMG_BOX_X}+${IMG_BOX_Y}"
}

# Whether the non-black pixels of the picture last measured keep off its edges.
picture_in_view() {
    local width height
    read -r width height < <(identify -format '%w %h' "$1")
    [ "$IMG_REGIONS" -gt 0 ] && [ "$IMG_BOX_X" -gt 0 ] && [ "$IMG_BOX_Y" -gt 0 ] &&
        [ $((IMG_BOX_X + IMG_BOX_W)) -lt "$width" ] && [ $((IMG_BOX_Y + IMG_BOX_H)) -lt "$height" ]
}

say_picture() {
    echo "$1: $IMG_BLACK of $IMG_PIXELS pixels black, $IMG_WHITE white, $IMG_COLOURS other colours;" \
        "$IMG_REGIONS non-black region(s) within $IMG_BOX, the largest $IMG_AREA pixels around ($IMG_CX, $IMG_CY)"
}

. "$e2e_here/cube-checks.sh"
