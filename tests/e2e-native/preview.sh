#!/bin/bash
# preview.sh DEPTH QUIBEL X-PREVIEW-HOST
# "/p ID" and "--window-id ID" draw inside the X window ID of another program (the
# preview host's, on a white background): a mapped child window of quibel's covers it
# and shows the art on black. When the host destroys that window (and stays connected),
# quibel ends with exit code 0 within a second.
set -u
. "$(dirname "$0")/e2e-lib.sh" "$1" "$2" || exit 2
host_exe=$3
lifetime_ms=2000
linger_ms=1500
width=320
height=240

# host_line PATTERN SECONDS: the first line of the host's output like PATTERN, in LINE,
# and when it was first seen, in LINE_MS.
host_line() {
    local limit_ms=$(($(now_ms) + $2 * 1000))
    while true; do
        LINE=$(grep -m 1 -E "$1" "$host_out")
        if [ -n "$LINE" ]; then
            LINE_MS=$(now_ms)
            return
        fi
        [ "$(now_ms)" -gt "$limit_ms" ] &&
            fail "the preview host printed no line like '$1' in $2 s: $(tr '\n' '|' <"$host_out")"
        sleep 0.005
    done
}

# start_host: a preview host whose window lives lifetime_ms; sets HOST_PID and AREA
# (the window's id, decimal).
start_host() {
    host_out=$E2E_WORK/host$E2E_RUNS.out
    "$host_exe" $lifetime_ms $linger_ms $width $height </dev/null >"$host_out" 2>&1 &
    HOST_PID=$!
    E2E_OTHER_PIDS+=("$HOST_PID")
    host_line '^[0-9]+$' 10
    AREA=$LINE
}

# preview_child: the first child of the host's window, "ID WIDTHxHEIGHT+X+Y", or nothing.
preview_child() {
    xwininfo -children -id "$AREA" 2>/dev/null |
        sed -n 's/^ *\(0x[0-9a-f]*\) .*  \([0-9]*x[0-9]*+-*[0-9]*+-*[0-9]*\)  .*/\1 \2/p' | head -n 1
}

# Case name, the command line (AREA and AREA_HEX stand for the window's id).
cases=(
    "/p, decimal:/p AREA"
    "--window-id, hexadecimal:--window-id AREA_HEX"
    "-window-id, decimal:-window-id AREA"
)

for entry in "${cases[@]}"; do
    IFS=: read -r name template <<<"$entry"
    start_host
    args=${template/AREA_HEX/$(printf '0x%x' "$AREA")}
    args=${args/AREA/$AREA}
    check "$name ('$args'): a mapped child window covers the host's $width x $height window"
    # shellcheck disable=SC2086 # the arguments are words
    start_quibel $args
    limit_ms=$(($(now_ms) + 2000))
    until child=$(preview_child) && [ -n "$child" ] &&
        [ "$(window_fact "${child%% *}" 'Map State')" = IsViewable ]; do
        still_running || fail "$name: quibel ended (exit code $(wait "$E2E_PID"; echo $?)) without a preview"
        [ "$(now_ms)" -gt "$limit_ms" ] && fail "$name: no mapped child in window $AREA within 2 s: '$child'"
        sleep 0.02
    done
    echo "$name: child $child of window $AREA, $(($(now_ms) - E2E_START_MS)) ms after the start"
    [ "${child#* }" = "${width}x${height}+0+0" ] || fail "$name: the child lies at ${child#* }"

    check "$name: the child shows the art on black, nothing white"
    CUBE_WINDOW=${child%% *}
    for try in $(seq 10); do
        cube_picture "preview$E2E_RUNS-$try" && break
        sleep 0.1
    done
    [ "$IMG_COLOURS" -ge 10 ] && [ "$IMG_AREA" -ge 100 ] ||
        fail "$name: the preview shows $IMG_COLOURS colours besides black, $IMG_AREA pixels of art"

    check "$name: quibel ends with exit code 0 within $E2E_END_LIMIT_MS ms of its window's end"
    host_line '^destroyed$' $((lifetime_ms / 1000 + 5))
    ends_in_time "$name, window destroyed" "$LINE_MS"
    kill -0 "$HOST_PID" 2>/dev/null || fail "$name: the host had gone already: the test shows nothing"
    wait "$HOST_PID"
    host_status=$?
    [ "$host_status" = 0 ] || fail "the preview host ended with $host_status: $(tr '\n' '|' <"$host_out")"
done
passed "quibel previews inside the window given and ends with 0 when it goes"
