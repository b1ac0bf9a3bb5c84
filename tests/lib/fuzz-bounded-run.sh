#!/bin/bash
# fuzz-bounded-run.sh FUZZER SEEDS WORK RUNS [SECONDS]: a repeatable run of one of the
# fuzzers, as CI makes it: WORK is emptied, the fuzzer starts from the seeds alone with a
# fixed random seed and stops after RUNS inputs, or after SECONDS (default 240) on a
# machine too busy to reach them, so that a loaded run still ends well inside its test's
# time-out. New inputs go to WORK/corpus, a finding to WORK/findings; -max_len holds the
# largest seed. The bitmap fuzzer's screen depth comes from QUIBEL_SCREEN_DEPTH, as for
# every native test.
set -eu
fuzzer=${1:?fuzzer} seeds=${2:?seed folder} work=${3:?work folder} runs=${4:?runs} seconds=${5:-240}

[ -n "$(ls -A "$seeds" 2>/dev/null)" ] || { echo "bounded-run: no seeds in $seeds" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/corpus" "$work/findings"
max_len=$(find "$seeds" -type f -printf '%s\n' | sort -n | tail -1)
depth=${QUIBEL_SCREEN_DEPTH:+ at depth $QUIBEL_SCREEN_DEPTH}
replay=${QUIBEL_SCREEN_DEPTH:+QUIBEL_SCREEN_DEPTH=$QUIBEL_SCREEN_DEPTH }
echo "bounded-run: $runs inputs or $seconds s$depth, seeds $seeds, -max_len=$max_len"
status=0
"$fuzzer" -runs="$runs" -max_total_time="$seconds" -seed=1 -max_len="$max_len" -timeout=60 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$work/findings/" "$work/corpus" "$seeds" || status=$?
for finding in "$work"/findings/*; do
    [ -e "$finding" ] || continue
    echo "bounded-run: finding $finding; replay: $replay$fuzzer $finding"
done
exit $status
