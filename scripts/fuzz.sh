#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz, and runs each of them for SECONDS seconds, side by
# side, on seeds made from the fixtures (server/data, the property lists and the configuration
# under tests/fixtures and config/) and the few of fuzz/seeds, which are also played whole before
# the fuzzing starts. What a run finds new is kept in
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
# One fixture a row, the first rows of its route table, and for every row the answer the server's
# rules give its request on the fixtures' world, which the target writes itself.
seed AreaAnswersFuzz 256 "${answers[@]}"
mkdir -p "$build/work/AreaAnswersFuzz" "$build/logs"
(cd "$build/work/AreaAnswersFuzz" && AREA_ANSWERS_SEEDS="$root/$seeds/AreaAnswersFuzz" \
    "$root/$build/fuzz/AreaAnswersFuzz" -runs=0 -detect_leaks=0) >"$build/logs/AreaAnswersFuzz.seeding.log" 2>&1
seed PropertyListFuzz 0 "${plists[@]}"
seed ConfigFuzz 0 config/example.json
seed RequestDecodingFuzz 0

targets=(StoreFuzz ServerCheckFuzz MainViewAnswersFuzz AreaAnswersFuzz PropertyListFuzz ConfigFuzz
    RequestDecodingFuzz)
json_targets=" StoreFuzz ServerCheckFuzz MainViewAnswersFuzz AreaAnswersFuzz ConfigFuzz "
# The targets that keep the game's state from one input to the next (the store, the running
# scene, the in-process server) run without libFuzzer's leak check after every input. That check
# stops the whole process for LeakSanitizer each time and, with the game's state reachable,
# finds nothing between inputs; it took about 62 % of the scene targets' time, so that in their
# seconds they barely got past their seeds. LeakSanitizer still runs once when each target exits
# (ASAN_OPTIONS below) and fails the command on a leak.
stateful_targets=" StoreFuzz ServerCheckFuzz MainViewAnswersFuzz AreaAnswersFuzz "
# Each input of the area target builds a main scene and a screen, tens of thousands of features
# at a time; libFuzzer's entropic schedule keeps a count for each of them after every input,
# which took more than half of the target's time, so it schedules its inputs the plain way.
plain_schedule_targets=" AreaAnswersFuzz "
mkdir -p "$build/crashes" "$build/logs"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
failed=0
# The committed seeds are played whole first, one file at a time: the fuzzing runs below cut every
# input to -max_len, and some seeds are longer (the answers nested 200,000 levels deep of
# fuzz/seeds/AreaAnswersFuzz, which cut to 65,535 levels no longer reach past the stack).
for target in "${targets[@]}"; do
    [ -d "fuzz/seeds/$target" ] || continue
    mkdir -p "$build/work/$target"
    if ! (cd "$build/work/$target" && "$root/$build/fuzz/$target" -detect_leaks=0 \
        "$root"/fuzz/seeds/"$target"/*) >"$build/logs/$target.seeds.log" 2>&1; then
        echo "fuzz: $target FAILED on a committed seed; see $build/logs/$target.seeds.log"
        tail -n 40 "$build/logs/$target.seeds.log"
        failed=1
    fi
done
pids=()
for target in "${targets[@]}"; do
    mkdir -p "$build/corpus/$target"
    options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=65536
        -print_final_stats=1 -artifact_prefix="$root/$build/crashes/$target-")
    [[ "$json_targets" == *" $target "* ]] && options+=(-dict="$root/fuzz/json.dict")
    [[ "$stateful_targets" == *" $target "* ]] && options+=(-detect_leaks=0)
    [[ "$plain_schedule_targets" == *" $target "* ]] && options+=(-entropic=0)
    # Each target runs in a folder of its own, where the game may write its files.
    mkdir -p "$build/work/$target"
    (cd "$build/work/$target" && exec nice "$root/$build/fuzz/$target" "${options[@]}" \
        "$root/$build/corpus/$target" "$root/$seeds/$target") >"$build/logs/$target.log" 2>&1 &
    pids+=($!)
done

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
