#!/usr/bin/env bash
# Runs the game against a fresh local game server: installs what is missing and builds a
# Release build of the host and the server first.
#
# With a display (DISPLAY or WAYLAND_DISPLAY set) the game opens in a window and plays in real
# time: the mouse is the finger, the wheel scrolls, Escape is the back key. Without one it plays
# the start-up road of a new player (scripts/new-player.steps) headless and draws the last
# screen into a PNG, printing its path. Logs stay in build/release/run/. Any script plays the
# same way: bash scripts/play.sh SCRIPT.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_SANITIZE=OFF >/dev/null
cmake --build "$build" --target game_host game_server -j "$(nproc)"

run="$build/run"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "run: the game opens in a window; close it to stop (logs in $run/)"
    exec bash scripts/play.sh --build "$build" --work "$run" --window
fi

shot="$(pwd)/$run/new-player.png"
mkdir -p "$run"
bash scripts/play.sh --build "$build" --work "$run" --screenshot "$shot" \
    scripts/new-player.steps >/dev/null
echo "run: no display here, so the new player's start-up road was played headless;" \
    "the server answered $(grep -c '^POST\|^GET' "$run/server.log" || true) requests."
echo "run: the last screen: $shot"
echo "run: to play in a window, run this command again on a desktop (with DISPLAY or" \
    "WAYLAND_DISPLAY set); logs are in $run/"
