#!/usr/bin/env bash
# Runs the game against the local game server: installs what is missing, builds a Release build
# of the host and the server, starts the server on a free loopback port with a fresh data folder,
# plays the start-up road as a new player (scripts/new-player.steps) and shows the main scene's
# dump, then stops the server. Logs stay in build/release/run/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_SANITIZE=OFF >/dev/null
cmake --build "$build" --target game_host game_server -j "$(nproc)"

run="$build/run"
rm -rf "$run"
mkdir -p "$run"
config=config/example.json

"$build/game_server" --config "$config" --port 0 --data "$run/server-data" \
    >"$run/server.log" 2>&1 &
server_pid=$!
stop_server() {
    if kill -0 "$server_pid" 2>/dev/null; then
        kill -TERM "$server_pid"
        wait "$server_pid" || true
    fi
}
trap stop_server EXIT

address=""
for _ in $(seq 1 100); do
    address=$(sed -n 's/^game_server listening on //p' "$run/server.log")
    [ -n "$address" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$address" ]; then
    echo "run: the game server did not start; its log:" >&2
    cat "$run/server.log" >&2
    exit 1
fi
echo "run: game server on $address"

status=0
"$build/game" --config "$config" --server "$address" --data "$run/game-data" \
    --script scripts/new-player.steps --dump >"$run/scene.txt" 2>"$run/game.log" || status=$?
cat "$run/scene.txt"
if [ "$status" -ne 0 ]; then
    echo "run: the game ended with status $status:" >&2
    tail -n 20 "$run/game.log" >&2
    exit "$status"
fi
echo "run: the server answered $(grep -c '^POST\|^GET' "$run/server.log" || true) requests;" \
    "logs in $run/"
