# shellcheck shell=bash
# shellcheck disable=SC2034 # the scripts that source this file read what it sets
# Sourced by the scripts that look at pictures of the program (PNG files, ImageMagick):
# what a picture holds, and of the full-screen art, what it must show. One cube on
# black, moving and turning. Its frames are 160 x 160 at most and hold about 11,000 to
# 13,000 pixels of it; it moves up to 3 pixels a step in each direction, and a picture
# that meets a half-copied update may see it twice, one step apart. Frames are drawn on
# white, which is transparent: no white pixel reaches the screen.
#
# The caller of expect_cube_moving_and_turning defines cube_start (the program showing
# the art; sets CUBE_WINDOW, the window to take pictures of) and cube_stop (that run
# ended).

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

# picture_in_view PNG: whether the non-black pixels of the picture last measured keep
# off its edges.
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

# How many pixels differ between two pictures of the same size.
pixels_differing() { compare -metric AE "$1" "$2" null: 2>&1; }

CUBE_FRAME=160
CUBE_SLACK=6
CUBE_MIN_SIDE=80
CUBE_MIN_AREA=3000
CUBE_MIN_BLACK_PERCENT=95
# The fewest colours besides black a picture of the art shows, and how many non-black
# pixels may lie apart from the cube's region: at depth 8 Wine maps the art's colours
# to its 20 static ones, of which a picture of the cube shows 7 to 10, and a dark edge
# to black, which may cut a speck of a few pixels off the cube. Natively the program's
# own colormap holds all the colours, and the cube is one region.
CUBE_MIN_COLOURS=30
CUBE_MAX_SPECKS=0
if [ "$E2E_BUILD@$E2E_DEPTH" = wine@8 ]; then
    CUBE_MIN_COLOURS=5
    CUBE_MAX_SPECKS=16
fi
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
    take_picture "$CUBE_WINDOW" "$png"
    picture_facts "$png"
    say_picture "$1"
    [ "$IMG_WHITE" -eq 0 ] || fail "$1: $IMG_WHITE white (255,255,255) pixels: the frames' background shows"
    picture_in_view "$png"
}

# expect_cube NAME: the checks a picture with the cube in view must pass.
expect_cube() {
    check "$1: one non-black region on black (at least $CUBE_MIN_BLACK_PERCENT % of the picture)," \
        "at most $CUBE_MAX_SPECKS pixels apart from it"
    local apart=$((IMG_PIXELS - IMG_BLACK - IMG_AREA))
    [ "$apart" -le "$CUBE_MAX_SPECKS" ] ||
        fail "$1: $IMG_REGIONS non-black regions within $IMG_BOX, $apart pixels apart from the largest: not one cube"
    [ $((IMG_BLACK * 100)) -ge $((IMG_PIXELS * CUBE_MIN_BLACK_PERCENT)) ] ||
        fail "$1: only $IMG_BLACK of $IMG_PIXELS pixels are black"
    local most=$((CUBE_FRAME + CUBE_SLACK))
    check "$1: the region is of a cube's size: sides $CUBE_MIN_SIDE to $most (one frame and" \
        "a step of motion), at least $CUBE_MIN_AREA pixels"
    if [ "$IMG_BOX_W" -lt "$CUBE_MIN_SIDE" ] || [ "$IMG_BOX_H" -lt "$CUBE_MIN_SIDE" ] ||
        [ "$IMG_BOX_W" -gt "$most" ] || [ "$IMG_BOX_H" -gt "$most" ]; then
        fail "$1: the region spans $IMG_BOX"
    fi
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
        PAIR_TURNED=$(pixels_differing "$E2E_WORK/$tag-a-cube.png" "$E2E_WORK/$tag-b-cube.png")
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

# keep_picture PNG: a copy of the picture in the folder CTest names in
# QUIBEL_TEST_PICTURES, which outlives the work folder, for a person to look at. The
# first one of a run empties the folder of those of the run before.
KEPT_PICTURES=0
keep_picture() {
    [ -n "${QUIBEL_TEST_PICTURES:-}" ] || return 0
    [ "$KEPT_PICTURES" = 0 ] && rm -rf "$QUIBEL_TEST_PICTURES"
    KEPT_PICTURES=$((KEPT_PICTURES + 1))
    if ! mkdir -p "$QUIBEL_TEST_PICTURES" || ! cp "$1" "$QUIBEL_TEST_PICTURES/"; then
        fail "cannot keep $1 in $QUIBEL_TEST_PICTURES"
    fi
}
