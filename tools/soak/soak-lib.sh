# shellcheck shell=bash
# shellcheck disable=SC2034 # the scripts that source this file read what it sets
# Sourced by tools/soak/soak and tools/soak/soak-native, after tools/lib/common.sh:
# what the soak under Wine and the native one share.

# Growth allowed in memory between the first and the last sample.
soak_memory_slack_kb=512

# Set to 1 by soak_summary when a figure grew.
soak_grew=0

# soak_check_seconds SECONDS INTERVAL: whether SECONDS is a whole number of at least
# one INTERVAL; says so when not.
soak_check_seconds() {
    [[ $1 =~ ^[0-9]+$ ]] && [ "$1" -ge "$2" ] && return 0
    echo "soak: SECONDS must be a whole number of at least $2"
    return 1
}

# soak_check_depth DEPTH: whether the displays run at DEPTH; says so when not.
soak_check_depth() {
    quibel_is_depth "$1" && return 0
    echo "soak: DEPTH must be ${QUIBEL_DEPTHS// / or }, not '$1'"
    return 1
}

# soak_display DEPTH: the soak's X display at DEPTH into DISPLAY, unless
# QUIBEL_SOAK_DISPLAY names one.
soak_display() {
    export DISPLAY=${QUIBEL_SOAK_DISPLAY:-:$((QUIBEL_SOAK_DISPLAY_BASE + ($1 == 8 ? 0 : 1)))}
}

# soak_summary SAMPLES NAME COLUMN SLACK: the first, last, lowest and highest of one
# figure of the "sample" lines of the file SAMPLES; sets soak_grew=1 when the last
# exceeds the first by more than SLACK. A first figure of -1 was not measured.
soak_summary() {
    local line first last low high verdict="no growth"
    line=$(awk -v c="$3" '$1 == "sample" { v = $c; if (n++ == 0) { f = v; lo = v; hi = v }
                                           if (v < lo) lo = v; if (v > hi) hi = v; l = v }
                          END { printf "%s %s %s %s", f, l, lo, hi }' "$1")
    read -r first last low high <<<"$line"
    if [ -z "$first" ] || [ "$first" -lt 0 ]; then
        verdict="not measured"
    elif [ $((last - first)) -gt "$4" ]; then
        verdict="GREW by $((last - first))"
        soak_grew=1
    fi
    printf '%-14s first %8s  last %8s  lowest %8s  highest %8s  %s\n' \
        "$2" "$first" "$last" "$low" "$high" "$verdict"
}
