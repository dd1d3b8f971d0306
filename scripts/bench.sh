#!/usr/bin/env bash
# Runs the benchmarks pinned to two cores and prints each goal's verdict:
#
#   bash scripts/bench.sh [--build DIR] [--cpus LIST] [BENCHMARK OPTIONS...]
#
# --build  the build folder holding bench/benchmarks (default build/release; build it first)
# --cpus   the two cores to run on, as taskset takes them (default the machine's last two, so that
#          a build pinned to the others leaves them alone)
#
# Every goal's pair runs in alternating short turns, on a heap fixed at the start, and is judged
# on the median of its pairs' ratios (bench/BenchGoals.h); the figures go to DIR/bench/bench.log,
# then the goals are printed with the load average before and after and the run's length. The
# exit status is the program's: 1 when a goal was missed.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
cores=$(nproc)
if [ "$cores" -ge 2 ]; then cpus="$((cores - 2)),$((cores - 1))"; else cpus=0; fi
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --cpus) cpus=$2; shift 2 ;;
        *) break ;;
    esac
done
program="$build/bench/benchmarks"
if [ ! -x "$program" ]; then
    echo "bench: $program is not built (cmake --build $build)" >&2
    exit 2
fi
log="$build/bench/bench.log"

load() { cut -d ' ' -f 1-3 /proc/loadavg; }
echo "bench: on cores $cpus of $(nproc), load average $(load)"
status=0
started=$SECONDS
taskset -c "$cpus" "$program" "$@" >"$log" 2>&1 || status=$?
grep '^allocations: ' "$log" || true
grep '^goal: ' "$log" || true
met=$(grep -c '^goal: .*: met$' "$log" || true)
missed=$(grep -c '^goal: .*: MISSED$' "$log" || true)
echo "bench: $met goals met, $missed missed in $((SECONDS - started)) s; load average $(load);" \
    "figures in $log"
exit "$status"
