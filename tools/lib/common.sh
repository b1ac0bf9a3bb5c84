# shellcheck shell=bash
# shellcheck disable=SC2034 # the scripts that source this file read what it sets
# Sourced by the scripts in tools/ (and, through tools/test-env, by the tests' own):
# the names and numbers they share, and the Wine environment.

# Written into a Wine prefix once tools/make-wine-prefix has made and configured it; a
# prefix without it is made again. A new name makes every prefix again.
QUIBEL_PREFIX_STAMP=.quibel-prefix-2

# Where the saver keeps its settings; the value "Speed" is the animation's period in ms.
QUIBEL_SETTINGS_KEY='HKCU\Software\Corvane\Quibel Configuration Screen Saver\Settings'

# Milliseconds since the epoch, for the scripts that time what they wait for.
now_ms() { date +%s%3N; }

# The display depths everything runs at: an 8-bit palette display and a true-colour one.
QUIBEL_DEPTHS="8 24"

quibel_is_depth() {
    local depth
    for depth in $QUIBEL_DEPTHS; do
        [ "$depth" = "$1" ] && return 0
    done
    return 1
}

# The screen of a virtual display, unless QUIBEL_SCREEN says otherwise.
QUIBEL_DEFAULT_SCREEN=1024x768

# Wine names the X windows of Quibel.scr after the program file, in lower case.
QUIBEL_SAVER_CLASS='^quibel\.scr$'

# Folders under it keep the Wine prefixes and results of the tests, the demo, the
# benchmark and the soak.
QUIBEL_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}

# X display numbers. Each user of virtual displays has a base of its own, which its
# variable moves, so that two suites or a suite and a benchmark can run at once:
#   the tests        base + depth (:188 and :204)
#   the benchmark    base + 0 to 5, one display per configuration (:190 to :195);
#                    its graphics figures (tools/bench/gdi) base + 6 and 7 (:196, :197);
#                    the native saver's (tools/bench/native/run) base + 10 upwards
#                    (:200, :201)
#   the soak         base at depth 8, base + 1 at depth 24 (:198, :199)
#   the demo         the first free one from :90 to :140
#   the native X tests (tools/x-display, no Wine) base + 0 at depth 8, + 1 at 24 and
#                    + 2 at 16 (:210 to :212); the servers their tests start and kill
#                    themselves 3 above those (:213 to :215); the presenter's benchmark
#                    (tools/bench/x11) base + 6 at depth 8 and + 7 at 24 (:216, :217)
QUIBEL_DISPLAY_BASE=${QUIBEL_DISPLAY_BASE:-180}
QUIBEL_BENCH_DISPLAY_BASE=${QUIBEL_BENCH_DISPLAY_BASE:-190}
QUIBEL_SOAK_DISPLAY_BASE=${QUIBEL_SOAK_DISPLAY_BASE:-198}
QUIBEL_X_DISPLAY_BASE=${QUIBEL_X_DISPLAY_BASE:-210}
QUIBEL_DEMO_FIRST_DISPLAY=${QUIBEL_DEMO_FIRST_DISPLAY:-90}
QUIBEL_DEMO_LAST_DISPLAY=${QUIBEL_DEMO_LAST_DISPLAY:-140}

# quibel_wine_env PREFIX: the Wine environment the programs run in, with that prefix.
# With mscoree and mshtml off, Wine does not stop to offer the add-ons they need.
quibel_wine_env() {
    export WINEPREFIX=$1
    export WINEARCH=win32
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES="mscoree,mshtml="
}

# quibel_store_speed N [TYPE]: the stored Speed, as the settings dialog stores it (a
# REG_DWORD), or as a value of another registry TYPE with the data N as reg add takes it.
quibel_store_speed() {
    wine reg add "$QUIBEL_SETTINGS_KEY" /v Speed /t "${2:-REG_DWORD}" /d "$1" /f </dev/null \
        >/dev/null 2>&1
}
