#!/usr/bin/env bash
# Runs the game against the local game server: installs what is missing, builds a Release build
# of the host and the server, and plays the start-up road as a new player
# (scripts/new-player.steps) against a fresh server, showing the main scene's dump. Logs stay
# in build/release/run/. Any other script plays the same way: bash scripts/play.sh SCRIPT.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_SANITIZE=OFF >/dev/null
cmake --build "$build" --target game_host game_server -j "$(nproc)"

run="$build/run"
bash scripts/play.sh --build "$build" --work "$run" scripts/new-player.steps
echo "run: the server answered $(grep -c '^POST\|^GET' "$run/server.log" || true) requests;" \
    "logs in $run/"
