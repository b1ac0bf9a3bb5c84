#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# host-window.sh DEPTH native PROGRAM HELPERS
# "--root" with what other clients and the environment give it: a window whose
# __SWM_VROOT has every format (8, 16, 32) and count (0, 1, 2), a wrong type, or names
# no window (x-set-property); XSCREENSAVER_WINDOW valid, in hex, of more than 32 bits,
# unparsable, in octal, after a blank, or naming a destroyed window. Each row on an X
# server of its own: what the program draws into (the host's window, the virtual root,
# the root), the line it writes on stderr, and its exit code when SIGTERM ends it (143).
# Only a one-item WINDOW of format 32 naming a window is a virtual root; a refused
# XSCREENSAVER_WINDOW is said in one line that names the window drawn into instead.
# No row may give a sanitizer's report. Prints a table; fails when any row differs.
# Natively only: XSCREENSAVER_WINDOW and virtual roots are X's.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/table.sh"
. "$(dirname "$0")/../lib/private-server.sh"

SHARED_DISPLAY=$DISPLAY
no_window=0x1fffff00
not_an_id="is not a window id (decimal or 0x hexadecimal, at most 0x1fffffff)"
row_format='%-38s %-7s %-7s %4s  %-7s %s'

# vroot_start TYPE FORMAT COUNT VALUE: x-set-property's window; sets VROOT (its id in
# decimal), or 1 when it printed none.
vroot_start() {
    local out=$E2E_WORK/vroot$E2E_RUNS.$RANDOM
    "$E2E_HELPERS/x-set-property" "$@" 60000 </dev/null >"$out" 2>&1 &
    track $!
    await_line "$out" '^window [0-9]+$' 10 || return 1
    VROOT=${LINE#window }
}

# stale_window: the id of a window destroyed while its client lives on, in STALE.
stale_window() {
    preview_host_start 100 60000 || return 1
    STALE=$AREA AREA=''
    await_line "$HOST_OUT" '^destroyed$' 10
}

# drawn_into PID: where the program's picture changes within 10 s: host (AREA), vroot
# (VROOT) or root; nothing when nowhere, or it ended first. The root's picture holds its
# children's, so a change there counts only when the next look at the others sees none.
drawn_into() {
    local pid=$1 limit_ms=$(($(now_ms) + 10000)) root_changed=""
    while kill -0 "$pid" 2>/dev/null && [ "$(now_ms)" -le "$limit_ms" ]; do
        if [ -n "$AREA" ] && changes_in "$AREA"; then
            echo host
            return
        elif [ -n "$VROOT" ] && changes_in "$VROOT"; then
            echo vroot
            return
        elif [ -n "$root_changed" ]; then
            echo root
            return
        fi
        changes_in "$(root_window)" && root_changed=yes
    done
    echo nothing
}

# changes_in WINDOW: whether its picture changes within 200 ms.
changes_in() { [[ $(picture_changes "$1" 200) =~ changes\ [1-9] ]]; }

# expanded TEXT: TEXT with @H@ (the host's window), @X@ (it in hex), @O@ (in octal),
# @B@ (2^32 more), @S@ (the destroyed window in hex), @V@ (the virtual root in hex) and
# @R@ (the root in hex) put in.
expanded() {
    local text=$1
    text=${text//@H@/$AREA}
    text=${text//@X@/$(printf '0x%x' "${AREA:-0}")}
    text=${text//@O@/$(printf '0%o' "${AREA:-0}")}
    text=${text//@B@/$((4294967296 + ${AREA:-0}))}
    text=${text//@S@/$(printf '0x%x' "${STALE:-0}")}
    text=${text//@V@/$(printf '0x%x' "${VROOT:-0}")}
    text=${text//@R@/$(root_window | xargs printf '0x%x')}
    echo "$text"
}

# one_row NAME VROOT ENV WHERE LINE: VROOT is "TYPE FORMAT COUNT VALUE" for
# x-set-property or "-" for none; ENV XSCREENSAVER_WINDOW's value or "-" for unset
# (with @S@: a destroyed window's); WHERE what must be drawn into; LINE the one line
# wanted on stderr ("-": none). ENV and LINE are expanded.
one_row() {
    local name=$1 vroot=$2 env=$3 want_where=$4 want_line=$5 failures=$E2E_FAILURES
    local env_before=("${E2E_ENV[@]}")
    AREA='' VROOT='' STALE=''
    private_server_start "$E2E_DEPTH" || { problem "$name: no private X server: $DISPLAY_PROBLEM"; return; }
    export DISPLAY=$PRIVATE_DISPLAY
    local set_up=ok
    if [ "$vroot" != - ]; then
        # shellcheck disable=SC2086 # the words are x-set-property's arguments
        vroot_start $vroot || set_up="no virtual root window"
    fi
    if [[ $env == *@S@* ]]; then
        stale_window || set_up="no destroyed window"
    fi
    if [ "$env" != - ] && [[ $env != *@S@* ]]; then
        preview_host_start 60000 0 || set_up="no host window"
    fi
    [ "$set_up" = ok ] || { problem "$name: $set_up"; private_server_stop; export DISPLAY=$SHARED_DISPLAY; return; }
    [ "$env" != - ] && E2E_ENV+=("XSCREENSAVER_WINDOW=$(expanded "$env")")
    want_line=$(expanded "$want_line")
    start_program --root
    E2E_ENV=("${env_before[@]}")
    local pid=$E2E_PID where
    where=$(drawn_into "$pid")
    kill -TERM "$pid" 2>/dev/null
    await_end "$pid" 5
    private_server_stop
    export DISPLAY=$SHARED_DISPLAY

    local code=$ENDED_CODE lines
    lines=$(lines_of "$E2E_ERR")
    [ "$where" = "$want_where" ] || problem "$name: drew into $where, want $want_where"
    [ "$code" = 143 ] || problem "$name: exit $code after SIGTERM, want 143"
    if [ "$want_line" = - ]; then
        [ "$lines" = 0 ] || problem "$name: want nothing on stderr, got: $(head -c 300 "$E2E_ERR")"
    else
        { [ "$lines" = 1 ] && [ "$(head -n 1 "$E2E_ERR")" = "quibel: $want_line" ]; } ||
            problem "$name: want the one line 'quibel: $want_line' on stderr, got: $(head -c 300 "$E2E_ERR")"
    fi
    verdict_row "$failures" "$name" "$where" "$want_where" "$code"
}

# __SWM_VROOT of every format and count: only one WINDOW of format 32 is a virtual root.
for format in 8 16 32; do
    for count in 0 1 2; do
        where=root
        [ "$format/$count" = 32/1 ] && where=vroot
        one_row "__SWM_VROOT WINDOW/$format x$count" "WINDOW $format $count self" - "$where" -
    done
done
one_row "__SWM_VROOT CARDINAL/32 x1" "CARDINAL 32 1 self" - root -
one_row "__SWM_VROOT STRING/8 x4" "STRING 8 4 self" - root -
one_row "__SWM_VROOT naming no window" "WINDOW 32 1 $no_window" - root \
    "the virtual root $no_window (__SWM_VROOT of window @V@) names no window; ignored"

# XSCREENSAVER_WINDOW, with a virtual root to fall back on (and once without).
vroot="WINDOW 32 1 self"
one_row "XSCREENSAVER_WINDOW=HOST" "$vroot" @H@ host -
one_row "XSCREENSAVER_WINDOW=HOST in hex" "$vroot" @X@ host -
one_row "XSCREENSAVER_WINDOW=2^32+HOST" "$vroot" @B@ vroot \
    "XSCREENSAVER_WINDOW '@B@' $not_an_id; drawing into the virtual root @V@"
one_row "XSCREENSAVER_WINDOW=junk" "$vroot" junk vroot \
    "XSCREENSAVER_WINDOW 'junk' $not_an_id; drawing into the virtual root @V@"
one_row "XSCREENSAVER_WINDOW=HOST in octal" "$vroot" @O@ vroot \
    "XSCREENSAVER_WINDOW '@O@' $not_an_id; drawing into the virtual root @V@"
one_row "XSCREENSAVER_WINDOW=' HOST'" "$vroot" " @H@" vroot \
    "XSCREENSAVER_WINDOW ' @H@' $not_an_id; drawing into the virtual root @V@"
one_row "XSCREENSAVER_WINDOW=destroyed window" "$vroot" @S@ vroot \
    "XSCREENSAVER_WINDOW @S@ names no window; drawing into the virtual root @V@"
one_row "XSCREENSAVER_WINDOW=junk, no vroot" - junk root \
    "XSCREENSAVER_WINDOW 'junk' $not_an_id; drawing into the root window @R@"

echo
print_table "case" "drawn" "wanted" "exit" "verdict" "stderr"
echo
echo "exit: after SIGTERM once the picture was looked for (143: ended by the signal)"
finish "${#TABLE[@]} host windows given by others: each drawn where it should be, and said"
