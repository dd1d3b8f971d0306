#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz, and runs each of them for SECONDS seconds, side by
# side, on seeds made from the fixtures (server/data, the property lists and the configuration
# under tests/fixtures and config/) and the few of fuzz/seeds. What a run finds new is kept in
# build/fuzz/corpus; an input that breaks a target is written to build/fuzz/crashes and fails the
# command. Without clang it says so and does nothing.
#
#   bash scripts/fuzz.sh SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    echo "usage: scripts/fuzz.sh SECONDS" >&2
    exit 2
fi
bash scripts/bootstrap.sh
if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ is not installed; the fuzz targets were not run"
    exit 0
fi

root=$(pwd)
build=build/fuzz
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DGAME_BUILD_FUZZERS=ON -DGAME_SANITIZE=ON -DGAME_BUILD_TESTS=OFF \
    -DGAME_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target fuzz_targets -j "$jobs" -- -l "$((jobs + 2))"

# seed TARGET FILES...: copies of the files, each behind a byte that picks what the target does
# with it when the target reads one (SELECTORS bytes, 0 for none).
seeds="$build/seeds"
rm -rf "$seeds"
seed() {
    local target=$1 selectors=$2
    shift 2
    mkdir -p "$seeds/$target"
    local n=0 file
    for file in "$@"; do
        if [ "$selectors" -eq 0 ]; then
            cp "$file" "$seeds/$target/$n"
        else
            { printf "\\$(printf '%03o' $((n % selectors)))"; cat "$file"; } >"$seeds/$target/$n"
        fi
        n=$((n + 1))
    done
    if [ -d "fuzz/seeds/$target" ]; then cp fuzz/seeds/"$target"/* "$seeds/$target/"; fi
}
mapfile -t answers < <(find server/data -name '*.json' | sort)
mapfile -t plists < <(find tests/fixtures -name '*.plist' | sort)
seed StoreFuzz 16 "${answers[@]}"
seed ServerCheckFuzz 0 "${answers[@]}"
seed MainViewAnswersFuzz 5 "${answers[@]}"
seed PropertyListFuzz 0 "${plists[@]}"
seed ConfigFuzz 0 config/example.json
seed RequestDecodingFuzz 0

targets=(StoreFuzz ServerCheckFuzz MainViewAnswersFuzz PropertyListFuzz ConfigFuzz RequestDecodingFuzz)
json_targets=" StoreFuzz ServerCheckFuzz MainViewAnswersFuzz ConfigFuzz "
mkdir -p "$build/crashes" "$build/logs"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
pids=()
for target in "${targets[@]}"; do
    mkdir -p "$build/corpus/$target"
    options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=65536
        -print_final_stats=1 -artifact_prefix="$root/$build/crashes/$target-")
    [[ "$json_targets" == *" $target "* ]] && options+=(-dict="$root/fuzz/json.dict")
    # Each target runs in a folder of its own, where the game may write its files.
    mkdir -p "$build/work/$target"
    (cd "$build/work/$target" && exec nice "$root/$build/fuzz/$target" "${options[@]}" \
        "$root/$build/corpus/$target" "$root/$seeds/$target") >"$build/logs/$target.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$' || true)
        echo "fuzz: $target ran clean for ${seconds} s (${runs:-?} inputs)"
    else
        echo "fuzz: $target FAILED; see $build/logs/$target.log and $build/crashes/"
        tail -n 40 "$build/logs/$target.log"
        failed=1
    fi
done
exit "$failed"
