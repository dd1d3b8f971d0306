#!/usr/bin/env bash
# Builds everything twice and runs every test in both builds: first with AddressSanitizer and
# UndefinedBehaviorSanitizer (build/asan), then optimised (build/release, the build scripts/run.sh
# plays). A test that passes in only one of them fails the command.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh

jobs=$(nproc)
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# build_and_test DIR CMAKE_OPTIONS...
build_and_test() {
    local build=$1
    shift
    echo "test: $build"
    cmake -S . -B "$build" -G Ninja "$@" >/dev/null
    # The load limit keeps a shared machine usable while the build runs.
    cmake --build "$build" -j "$jobs" -- -l "$((jobs + 2))"
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
}

build_and_test build/asan -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON
build_and_test build/release -DCMAKE_BUILD_TYPE=Release -DGAME_SANITIZE=OFF

# The fuzz targets, briefly (clang only; scripts/fuzz.sh SECONDS runs them longer).
bash scripts/fuzz.sh 15
