# shellcheck shell=bash
# Sourced by the benchmarks' scripts: the CPU time of running processes.

# The CPU time of all the process's threads so far (user + system, as the scheduler
# counts it, /proc/PID/task/*/schedstat), in nanoseconds; 0 once it has gone.
cpu_ns() { # PID
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'
}

# Prints "<name>_cpu_ms_per_s N" for each NAME=PID over SECONDS of wall time.
sample_cpu_of() { # SECONDS NAME=PID...
    local seconds=$1 entry names=() pids=() before=() after=() i t0 t1
    shift
    for entry in "$@"; do
        names+=("${entry%%=*}")
        pids+=("${entry#*=}")
    done
    for i in "${!pids[@]}"; do before[i]=$(cpu_ns "${pids[i]}"); done
    t0=$(date +%s.%N)
    sleep "$seconds"
    for i in "${!pids[@]}"; do after[i]=$(cpu_ns "${pids[i]}"); done
    t1=$(date +%s.%N)
    for i in "${!pids[@]}"; do
        awk -v b="${before[i]}" -v a="${after[i]}" -v t0="$t0" -v t1="$t1" -v n="${names[i]}" \
            'BEGIN { printf "%s_cpu_ms_per_s %.2f\n", n, (a - b) / 1e6 / (t1 - t0) }'
    done
}
