#!/usr/bin/env bash
# Plays one host script against a fresh local game server, as a test or a demo:
#
#   bash scripts/play.sh [--build DIR] [--work DIR] [--refuse ROUTE]... [--assets DIR]
#                        [--check-keys] [--screenshot FILE] SCRIPT
#   bash scripts/play.sh [--build DIR] [--work DIR] [--assets DIR] --window
#
# --build  the build folder holding game and game_server (default build/release)
# --work   the folder for the server's and the game's data and the logs; emptied first
#          (default DIR/play/<script name>)
# --refuse the server refuses every request of ROUTE ("news/news_send"), changing nothing
# --assets the game's asset folder instead of the configuration's (host/assets, which holds the
#          English language file); an empty folder plays the game with no assets at all
# --check-keys  fail (status 1) when the game asked for a key its language file lacks
# --screenshot  after the script, the screen is drawn into the PNG FILE
# --window the game plays in a window, in real time, until it is closed (no script)
#
# When the script's first line is "# server: OPTIONS", game_server gets those options too
# (e.g. "# server: --player veteran --seed 7"); without --seed it draws from seed 7. With
# --host-clock among them the game moves the server's clock with its virtual one
# (--server-clock), so that the script's waits pass on the server too. The server
# listens on a free loopback port; the game plays the script headless and prints the last scene
# dump. The exit status is the game's: 0 when every step was played and every expect met. Logs
# stay in the work folder.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
work=""
script=""
refused=()
screenshot=()
window=false
game_options=()
check_keys=false
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --work) work=$2; shift 2 ;;
        --refuse) refused+=(--refuse "$2"); shift 2 ;;
        --assets) game_options+=(--assets "$2"); shift 2 ;;
        --check-keys) check_keys=true; shift ;;
        --screenshot) screenshot=(--screenshot "$2"); shift 2 ;;
        --window) window=true; shift ;;
        -*) echo "play: unknown option $1" >&2; exit 2 ;;
        *) script=$1; shift ;;
    esac
done
if $window; then
    [ -z "$script" ] || { echo "play: --window plays without a script" >&2; exit 2; }
    script=/dev/null
    [ -n "$work" ] || work="$build/play/window"
fi
if [ -z "$script" ] || [ ! -r "$script" ]; then
    echo "usage: bash scripts/play.sh [--build DIR] [--work DIR] SCRIPT (a readable file)" >&2
    exit 2
fi
[ -n "$work" ] || work="$build/play/$(basename "$script" .steps)"
config=config/example.json

# The server's options, from the script's first line; words only, never run by a shell.
server_options=()
first_line=$(head -n 1 "$script")
if [[ "$first_line" =~ ^#[[:space:]]*server:(.*)$ ]]; then
    read -r -a server_options <<<"${BASH_REMATCH[1]}"
fi
# Every draw is repeatable: seed 7 unless the script asks for another.
seeded=false
for option in "${server_options[@]}"; do
    [ "$option" = "--seed" ] && seeded=true
    [ "$option" = "--host-clock" ] && game_options+=(--server-clock)
done
$seeded || server_options+=(--seed 7)

rm -rf "$work"
mkdir -p "$work"
# Made before the server starts, so that the wait below never reads a log not there yet.
: >"$work/server.log"
"$build/game_server" --config "$config" --port 0 --data "$work/server-data" \
    --fixtures server/data "${server_options[@]}" "${refused[@]}" >"$work/server.log" 2>&1 &
server_pid=$!
stop_server() {
    if kill -0 "$server_pid" 2>/dev/null; then
        kill -TERM "$server_pid"
        wait "$server_pid" || true
    fi
}
trap stop_server EXIT

address=""
for _ in $(seq 1 300); do
    address=$(sed -n 's/^game_server listening on //p' "$work/server.log")
    [ -n "$address" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$address" ]; then
    echo "play: the game server did not start; its log:" >&2
    cat "$work/server.log" >&2
    exit 1
fi

status=0
if $window; then
    "$build/game" --config "$config" --server "$address" --data "$work/game-data" \
        "${game_options[@]}" --window \
        2>"$work/game.log" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "play: the game ended with status $status:" >&2
        grep '^game: ' "$work/game.log" >&2 || tail -n 20 "$work/game.log" >&2
    fi
    exit "$status"
fi
"$build/game" --config "$config" --server "$address" --data "$work/game-data" \
    "${game_options[@]}" --script "$script" --dump "${screenshot[@]}" >"$work/scene.txt" \
    2>"$work/game.log" || status=$?
cat "$work/scene.txt"
if [ "$status" -ne 0 ]; then
    echo "play: $script ended with status $status:" >&2
    grep '^game: ' "$work/game.log" >&2 || tail -n 20 "$work/game.log" >&2
    exit "$status"
fi
# The localisation logs each key it was asked for and did not find, once.
if $check_keys && grep -q '^lang key missing : ' "$work/game.log"; then
    echo "play: $script asked for keys the language file lacks:" >&2
    sed -n 's/^lang key missing : /    /p' "$work/game.log" >&2
    exit 1
fi
exit 0
