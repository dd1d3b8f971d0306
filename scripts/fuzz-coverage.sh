#!/usr/bin/env bash
# Replays what a fuzz target has found (build/fuzz/corpus/TARGET and its seeds, as
# scripts/fuzz.sh left them) and reports the functions of the game it reached: per folder, the
# functions reached of those built, and for each FUNCTION named after the target whether it was
# reached. Run scripts/fuzz.sh first.
#
#   bash scripts/fuzz-coverage.sh TARGET [FUNCTION...]
#   bash scripts/fuzz-coverage.sh AreaAnswersFuzz MissionLayer::storeUnitBuy
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-}
if [ -z "$target" ]; then
    echo "usage: scripts/fuzz-coverage.sh TARGET [FUNCTION...]" >&2
    exit 2
fi
shift
root=$(pwd)
build=build/fuzz
program="$root/$build/fuzz/$target"
if [ ! -x "$program" ]; then
    echo "fuzz-coverage: $program is not built; run scripts/fuzz.sh first" >&2
    exit 2
fi
inputs=()
for dir in "$build/corpus/$target" "$build/seeds/$target"; do
    [ -d "$dir" ] && inputs+=("$root/$dir")
done
report="$build/logs/$target.coverage"
mkdir -p "$build/logs" "$build/work/$target"
# libFuzzer prints a line for each function of the instrumented code, reached or not:
#   COVERED_FUNC: hits: 3 edges: 5/9 MissionLayer::storeUnitBuy(...) /path/army/MissionLayer.cpp:430
(cd "$build/work/$target" && ASAN_OPTIONS=detect_leaks=0 "$program" -runs=0 -detect_leaks=0 \
    -max_len=409600 -print_coverage=1 "${inputs[@]}") >"$report" 2>&1 || true

echo "fuzz-coverage: $target, functions reached of those built, per folder"
grep -E '^(UN)?COVERED_FUNC:' "$report" | awk -v root="$root/" '
    {
        location = $NF
        sub(/:[0-9]+$/, "", location)
        # The compiler names the sources from the build folder: build/fuzz/../../army/...
        gsub(/\/build\/fuzz\/\.\.\/\.\.\//, "/", location)
        if (index(location, root) != 1) next
        folder = substr(location, length(root) + 1)
        sub(/\/.*/, "", folder)
        total[folder]++
        if ($1 == "COVERED_FUNC:") reached[folder]++
    }
    END {
        for (folder in total) printf "  %-10s %5d of %5d\n", folder, reached[folder], total[folder]
    }' | sort
for function in "$@"; do
    # Not grep -q: with pipefail, the first grep's broken pipe would count as not found.
    if grep -E '^COVERED_FUNC:' "$report" | grep -F " $function(" >/dev/null; then
        echo "  reached:     $function"
    else
        echo "  not reached: $function"
    fi
done
