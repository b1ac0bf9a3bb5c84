# shellcheck shell=bash
# Sourced by e2e-lib.sh: what a picture of the full-screen art must show. One cube on
# black, moving and turning. Its frames are 160 x 160 at most and hold about 11,000 to
# 13,000 pixels of it; it moves up to 3 pixels a step in each direction, and a picture
# that meets a half-copied update may see it twice, one step apart. Frames are drawn on
# white, which is transparent: no white pixel reaches the screen.
#
# The caller defines cube_start (the program showing the art; sets CUBE_WINDOW, the
# window to take pictures of) and cube_stop (that run ended).

CUBE_FRAME=160
CUBE_SLACK=6
CUBE_MIN_SIDE=60
CUBE_MIN_AREA=3000
CUBE_MIN_COLOURS=30
# Between two pictures the cube's centre moves at least this far (|dx| + |dy|) unless
# it stands still; turning alone shifts it a few pixels.
CUBE_MIN_MOVE=10
# Its velocity is drawn at random and is (0, 0) once in 49 starts: a run in which the
# cube stands still is followed by another.
CUBE_STARTS=3
# Seconds between the pictures of a pair: a gap of a whole turn's steps would show the
# same frame again, so each pair of a run waits a different time.
CUBE_GAPS=(0.5 0.4 0.65)

# cube_picture NAME: a picture of CUBE_WINDOW, $E2E_WORK/NAME.png, measured (IMG_*) and
# said; returns 1 when the cube is not wholly in view (it leaves at one edge and comes
# back at the opposite one). No picture may hold a white pixel.
cube_picture() {
    local png=$E2E_WORK/$1.png
    grab "$CUBE_WINDOW" "$png"
    picture_facts "$png"
    say_picture "$1"
    [ "$IMG_WHITE" -eq 0 ] || fail "$1: $IMG_WHITE white (255,255,255) pixels: the frames' background shows"
    picture_in_view "$png"
}

# expect_cube NAME: the checks a picture with the cube in view must pass.
expect_cube() {
    check "$1: one non-black region on black"
    [ "$IMG_REGIONS" = 1 ] || fail "$1: $IMG_REGIONS non-black regions within $IMG_BOX, not one cube"
    [ $((IMG_BLACK * 100)) -ge $((IMG_PIXELS * 90)) ] ||
        fail "$1: only $IMG_BLACK of $IMG_PIXELS pixels are black"
    check "$1: the region is of a cube's size: sides $CUBE_MIN_SIDE to $((CUBE_FRAME + CUBE_SLACK))," \
        "at least $CUBE_MIN_AREA pixels"
    [ "$IMG_BOX_W" -ge "$CUBE_MIN_SIDE" ] && [ "$IMG_BOX_H" -ge "$CUBE_MIN_SIDE" ] &&
        [ "$IMG_BOX_W" -le $((CUBE_FRAME + CUBE_SLACK)) ] && [ "$IMG_BOX_H" -le $((CUBE_FRAME + CUBE_SLACK)) ] ||
        fail "$1: the region spans $IMG_BOX"
    [ "$IMG_AREA" -ge "$CUBE_MIN_AREA" ] || fail "$1: the region holds only $IMG_AREA pixels"
    check "$1: the art's colours: at least $CUBE_MIN_COLOURS besides black"
    [ "$IMG_COLOURS" -ge "$CUBE_MIN_COLOURS" ] || fail "$1: only $IMG_COLOURS colours besides black"
}

# cube_crop NAME: the cube's box of $E2E_WORK/NAME.png, cut out as NAME-cube.png.
cube_crop() {
    convert "$E2E_WORK/$1.png" -crop "$IMG_BOX" +repage "$E2E_WORK/$1-cube.png" ||
        fail "cannot cut the cube out of $1.png"
}

# cube_pair TAG GAP: two pictures GAP seconds apart, TAG-a and TAG-b, both with the
# whole cube in view and both passing expect_cube; sets PAIR_MOVED (how far its centre
# went) and PAIR_TURNED (pixels that differ once the two cubes' boxes are laid on each
# other, or "size" when the boxes differ in size). Returns 1 when no such pair came.
cube_pair() {
    local tag=$1 gap=$2 try ax ay
    for try in $(seq 30); do
        cube_picture "$tag-a" && break
        [ "$try" = 30 ] && return 1
        sleep 0.2
    done
    expect_cube "$tag-a"
    ax=$IMG_CX ay=$IMG_CY
    local box=${IMG_BOX_W}x$IMG_BOX_H change
    cube_crop "$tag-a"
    sleep "$gap"
    cube_picture "$tag-b" || return 1
    expect_cube "$tag-b"
    cube_crop "$tag-b"
    local dx=$((IMG_CX - ax)) dy=$((IMG_CY - ay))
    PAIR_MOVED=$((${dx#-} + ${dy#-}))
    if [ "$box" != "${IMG_BOX_W}x$IMG_BOX_H" ]; then
        PAIR_TURNED=size
        change="its box went from $box to ${IMG_BOX_W}x$IMG_BOX_H"
    else
        PAIR_TURNED=$(compare -metric AE "$E2E_WORK/$tag-a-cube.png" "$E2E_WORK/$tag-b-cube.png" null: 2>&1)
        change="its box stayed $box, with $PAIR_TURNED pixels changed in it"
    fi
    echo "$tag: in $gap s the cube's centre went ($dx, $dy); $change"
}

# expect_cube_moving_and_turning: one start of the art after another (cube_start) until
# a pair of pictures shows the cube moved and turned, or the starts and pairs run out.
# The last run is left running.
expect_cube_moving_and_turning() {
    local start gap seen=
    check "pictures a moment apart show one cube, at another place and in another shape each time"
    for start in $(seq "$CUBE_STARTS"); do
        [ "$start" -gt 1 ] && cube_stop
        cube_start
        for gap in "${CUBE_GAPS[@]}"; do
            if ! cube_pair "start$start-gap$gap" "$gap"; then
                seen="$seen [start $start, $gap s: the cube not wholly in view]"
                continue
            fi
            seen="$seen [start $start, $gap s: moved $PAIR_MOVED, changed: $PAIR_TURNED]"
            if [ "$PAIR_MOVED" -ge "$CUBE_MIN_MOVE" ] && [ "$PAIR_TURNED" != 0 ]; then
                passed "the cube moves and turns (start $start: moved $PAIR_MOVED pixels, changed: $PAIR_TURNED)"
                return
            fi
            # A cube that stands still stands still for the whole run.
            [ "$PAIR_MOVED" -lt "$CUBE_MIN_MOVE" ] && break
        done
    done
    fail "the cube never both moved $CUBE_MIN_MOVE pixels and turned:$seen"
}
