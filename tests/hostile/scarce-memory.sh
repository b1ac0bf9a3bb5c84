#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# scarce-memory.sh DEPTH native PROGRAM HELPERS
# The native program started under an address-space limit (prlimit --as) that runs out
# at one of its large allocations: the window's image, the two buffers, the frame
# sheet. On a private X server of 2560 x 1600 at the test's depth, in full screen (/s)
# and drawn into a host's window of the screen's size (--root with XSCREENSAVER_WINDOW);
# and a host's window of 20000 x 20000, far larger than the screen, given by --window-id
# and to --root, under a limit that is short for its size (3 GiB at depth 24, 1 GB at 8).
# Each time the program ends within a few seconds with exit 1 and one line on stderr,
# "quibel: out of memory" (no "terminate called", no signal), and the host's window has
# its own colormap again. The limits are this build's on this machine, found by the
# stage that fails first at each (a limit that no longer bites fails its row: the
# program then runs). Not under the sanitizers, which cannot start in so little memory.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/private-server.sh"

grep -aq AddressSanitizer "$E2E_PROGRAM" &&
    skip "the sanitized build cannot start under an address-space limit of a few MB"
command -v prlimit >/dev/null || skip "no prlimit"

end_limit_s=4
screen_size=2560x1600
huge_size=20000x20000
memory_message='^quibel: out of memory$'
SHARED_DISPLAY=$DISPLAY

# The address-space limits (bytes) at which the stage named fails first, per depth.
declare -A limits=(
    [8 image]=16000000 [8 background buffer]=21000000 [8 back buffer]=24000000
    [8 frame sheet]=27000000
    [24 image]=30000000 [24 background buffer]=50000000 [24 back buffer]=65000000
    [24 frame sheet]=78000000
    [8 huge host]=1000000000 [24 huge host]=3221225472
)
stages=("image" "background buffer" "back buffer" "frame sheet")

rows=()
row_format='%-9s %-18s %10s  %-5s %-19s %-8s %s'

# one_case WHERE STAGE: WHERE is full (/s), host (--root into a host's window of the
# screen's size), huge-id (--window-id of a host's window of huge_size) or huge-root
# (--root into one).
one_case() {
    local where=$1 stage=$2 failures=$E2E_FAILURES
    local limit=${limits[$E2E_DEPTH $stage]}
    local name="$where, $stage at $limit"
    local command_before=("${E2E_COMMAND[@]}") env_before=("${E2E_ENV[@]}")
    local args=(/s) colormaps=- size=$screen_size before
    [ "$where" = full ] || {
        [ "${where#huge}" != "$where" ] && size=$huge_size
        if ! preview_host_start 60000 0 --size "$size"; then
            problem "$name: the host window printed no id"
            return
        fi
        before=$(window_colormap "$AREA")
    }
    case $where in
        host | huge-root)
            E2E_ENV+=("XSCREENSAVER_WINDOW=$AREA")
            args=(--root)
            ;;
        huge-id) args=(--window-id "$AREA") ;;
    esac
    E2E_COMMAND=(prlimit "--as=$limit" "${E2E_COMMAND[@]}")
    start_program "${args[@]}"
    E2E_COMMAND=("${command_before[@]}")
    E2E_ENV=("${env_before[@]}")
    await_end "$E2E_PID" "$end_limit_s"
    local code=$ENDED_CODE
    [ "$code" = 1 ] || problem "$name: exit $code, want 1 within $end_limit_s s (running: the limit no longer bites)"
    { [ "$(lines_of "$E2E_ERR")" = 1 ] && grep -Eq "$memory_message" "$E2E_ERR"; } ||
        problem "$name: want one line '$memory_message' on stderr, got: $(head -c 300 "$E2E_ERR")"
    grep -q "terminate called" "$E2E_ERR" && problem "$name: the program was terminated by an exception"
    if [ "$where" != full ]; then
        local after
        after=$(window_colormap "$AREA")
        colormaps="$before->$after"
        [ "$after" = "$before" ] ||
            problem "$name: the host's window has colormap $after after the run, $before before"
        kill "$HOST_PID" 2>/dev/null
        await_end "$HOST_PID" 5
    fi
    local verdict=ok
    [ "$E2E_FAILURES" != "$failures" ] && verdict=WRONG
    # shellcheck disable=SC2059 # the format is the table's
    rows+=("$(printf "$row_format" "$where" "$stage" "$limit" "$code" "$colormaps" "$verdict" \
        "$(head -n 1 "$E2E_ERR" | head -c 80)")")
}

E2E_SCREEN_W=${screen_size%x*} E2E_SCREEN_H=${screen_size#*x} private_server_start "$E2E_DEPTH" ||
    fail "no private X server: $DISPLAY_PROBLEM"
export DISPLAY=$PRIVATE_DISPLAY
for where in full host; do
    for stage in "${stages[@]}"; do
        one_case "$where" "$stage"
    done
done
for where in huge-id huge-root; do
    one_case "$where" "huge host"
done
export DISPLAY=$SHARED_DISPLAY

echo
# shellcheck disable=SC2059 # the format is the table's
printf "$row_format\n" "case" "fails first in" "--as bytes" "exit" "host colormap" "verdict" "stderr"
printf '%s\n' "${rows[@]}"
echo
finish "${#rows[@]} runs short of memory: each ends with 1 and one line, the host's colormap back"
