#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# monitors.sh DEPTH native PROGRAM HELPERS
# XScreenSaver on two monitors (one X screen of two Xinerama heads, 1280x1024 each)
# starts one display mode a monitor, each "--root" in a window over its monitor: on
# each "-activate" (three of them, "-deactivate" between) each monitor shows a cube
# wholly inside it, and the two cubes are at different places of their monitors at the
# same moment: the two runs draw different paths. The monitors are an Xephyr of the
# depth inside an Xvfb of this script's own (nested-xephyr.sh). Pictures of the two
# monitors are kept (keep_picture).
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/pictures.sh"
. "$(dirname "$0")/../lib/nested-xephyr.sh"
. "$(dirname "$0")/../lib/xscreensaver-user.sh"

monitor_w=1280
monitor_h=1024
activations=3
# The least distance (|dx| + |dy|) between the two cubes' centres, each in its
# monitor's coordinates, that tells two paths apart: one path run twice a few steps
# apart stays closer.
apart_min=24
# Pictures an activation may take until one shows both cubes wholly in view and apart.
shots=12
nested=$NESTED_DISPLAY

stop_all() {
    saver_stop
    nested_stop
}
E2E_CLEANUPS+=(stop_all)

check "an Xvfb on $NESTED_HOST holding an Xephyr on $nested: two ${monitor_w}x$monitor_h heads at depth $E2E_DEPTH"
screen=${monitor_w}x${monitor_h}x$E2E_DEPTH
nested_start "$((2 * monitor_w))x$monitor_h" -screen "$screen" -screen "$screen" +xinerama
heads=$(xdpyinfo -ext XINERAMA | sed -n 's/^ *head #[0-9]*: \([0-9]*x[0-9]* @ [0-9]*,[0-9]*\)$/\1/p' | tr '\n' ';')
echo "Xephyr: depth $(xdpyinfo | sed -n 's/^ *depth of root window: *\([0-9]*\).*/\1/p'), heads: $heads"
[ "$heads" = "${monitor_w}x$monitor_h @ 0,0;${monitor_w}x$monitor_h @ $monitor_w,0;" ] ||
    fail "Xephyr's heads are '$heads'"

saver_user_on "$nested"
saver_settings ""
"${SAVER_AS[@]}" xdotool getdisplaygeometry >/dev/null 2>&1 || fail "$SAVER_USER cannot connect to $nested"
saver_start

# monitor_facts PNG HEAD: picture_facts of the head's half of the picture, cut out as
# PNG-HEAD.png; says it.
monitor_facts() {
    local part=${1%.png}-monitor$2.png
    convert "$1" -crop "${monitor_w}x$monitor_h+$(($2 * monitor_w))+0" +repage "$part" ||
        fail "cannot cut monitor $2 out of $1"
    picture_facts "$part"
    say_picture "$(basename "$part")"
    PART=$part
}

# both_cubes NAME: a picture of the whole display, each window through its own
# colormap, and of each monitor's cube (in view: 0, not: 1) its centre in CX[head],
# CY[head]; each picture passes expect_cube.
both_cubes() {
    local png=$E2E_WORK/$1.png head
    import -window root -descend "$png" 2>/dev/null || fail "could not take a picture of $nested's root"
    SHOT=$png
    for head in 0 1; do
        monitor_facts "$png" "$head"
        [ "$IMG_WHITE" -eq 0 ] || fail "$1, monitor $head: $IMG_WHITE white pixels: the frames' background shows"
        picture_in_view "$PART" || return 1
        expect_cube "$1, monitor $head"
        CX[head]=$IMG_CX CY[head]=$IMG_CY
    done
}

for activation in $(seq "$activations"); do
    check "activation $activation: one display mode a monitor, in a window over it"
    saver_activate 2
    for head in 0 1; do
        geometry=$(window_geometry "${MODE_WINDOWS[head]}")
        [ "$geometry" = "${monitor_w}x$monitor_h+$((head * monitor_w))+0" ] ||
            fail "activation $activation: window ${MODE_WINDOWS[head]} of pid ${MODE_PIDS[head]} is $geometry," \
                "not monitor $head"
    done
    check "activation $activation: each monitor shows a cube, the two at places at least $apart_min apart"
    seen=
    for shot in $(seq "$shots"); do
        sleep 0.25
        both_cubes "activation$activation-$shot" || { seen="$seen [$shot: a cube not wholly in view]"; continue; }
        dx=$((CX[1] - CX[0])) dy=$((CY[1] - CY[0]))
        apart=$((${dx#-} + ${dy#-}))
        seen="$seen [$shot: ${CX[0]},${CY[0]} and ${CX[1]},${CY[1]}: $apart apart]"
        [ "$apart" -ge "$apart_min" ] && break
    done
    keep_picture "$SHOT"
    echo "activation $activation: the cubes' centres in their monitors:$seen"
    [ "${apart:-0}" -ge "$apart_min" ] ||
        fail "activation $activation: the two monitors' cubes never stood $apart_min apart:$seen"
    passed "activation $activation: the two cubes are $apart pixels apart"
    saver_deactivate
    unset apart dx
done
saver_exit
expect_quiet_log "$SAVER_LOG"
passed "XScreenSaver on two monitors: a cube in each, on paths of their own"
