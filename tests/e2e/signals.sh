#!/bin/bash
# shellcheck source-path=SCRIPTDIR
# signals.sh DEPTH native PROGRAM HELPERS
# SIGTERM, SIGINT and SIGHUP end a running "/s" within a second by that very signal, as
# a process the signal killed (WIFSIGNALED, which the helper exit-status tells apart
# from an exit code of 128+N), once the program has cleaned up: its window goes with it
# and it writes nothing. And "--root" drawn into a host's window (XSCREENSAVER_WINDOW),
# ended by SIGTERM, leaves that window the colormap it had: at depth 8 the program gives
# it one of its own while it runs. Natively only: a signal is how a terminal, or a host
# such as XScreenSaver, ends the native program.
set -u
. "$(dirname "$0")/../lib/harness.sh" "$@" || exit 2
. "$(dirname "$0")/../lib/watched.sh"

for signal in TERM INT HUP; do
    check "SIG$signal ends /s by SIG$signal and leaves no window"
    place_pointer 500 400
    start_watched /s
    find_screen_window 10
    sleep 0.3
    still_running || fail "SIG$signal: /s ended before the signal"
    kill -s "$signal" "$E2E_PID"
    ended_by "SIG$signal of /s" "$signal" "$(now_ms)"
    expect_windows "SIG$signal" "$E2E_BEFORE"
done

check "SIGTERM of --root in a host's window ends it by SIGTERM with the window's colormap as it was"
preview_host_start 60000 0 || fail "the preview host printed no id"
before=$(window_colormap "$AREA")
env_before=("${E2E_ENV[@]}")
E2E_ENV+=("XSCREENSAVER_WINDOW=$AREA")
start_watched --root
E2E_ENV=("${env_before[@]}")
drawn=
for _ in $(seq 10); do
    still_running || break
    [[ $(picture_changes "$AREA" 200) =~ changes\ [1-9] ]] && { drawn=yes; break; }
done
[ -n "$drawn" ] || fail "--root drew nothing in the host's window $AREA"
during=$(window_colormap "$AREA")
echo "the host's window $AREA: colormap $before before, $during while drawn into"
if [ "$E2E_DEPTH" = 8 ]; then
    [ "$during" != "$before" ] || fail "at depth 8 the host's window kept its colormap $before"
fi
kill -s TERM "$E2E_PID"
ended_by "SIGTERM of --root" TERM "$(now_ms)"
after=$(window_colormap "$AREA")
[ "$after" = "$before" ] || fail "the host's window has colormap $after after the run, $before before"
kill "$HOST_PID" 2>/dev/null
passed "SIGTERM, SIGINT and SIGHUP end the program by that signal, its window gone and the host's colormap back"
