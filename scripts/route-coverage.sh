#!/usr/bin/env bash
# Checks that the committed scripts send every route of the game server's route table: the
# routes their servers answered (the server.log of each script's test run) against the routes
# `game_server --list-routes` names. A route that no script sends must be listed in
# scripts/unsent-routes.txt with the reason; a listed route that some script sends fails too, so
# that the list stays true.
#
#   bash scripts/route-coverage.sh [--build DIR] [--logs DIR]
#
# --build  the build folder holding game_server (default build/release)
# --logs   the folder holding <script name>/server.log for every scripts/*.steps, as the
#          script.<name> tests leave them (default DIR/tests/scripts)
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
logs=""
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --logs) logs=$2; shift 2 ;;
        *) echo "route-coverage: unknown argument $1" >&2; exit 2 ;;
    esac
done
[ -n "$logs" ] || logs="$build/tests/scripts"
list=scripts/unsent-routes.txt

mapfile -t table < <("$build/game_server" --list-routes)
if [ "${#table[@]}" -eq 0 ]; then
    echo "route-coverage: $build/game_server --list-routes named no route" >&2
    exit 1
fi
declare -A inTable=()
for route in "${table[@]}"; do inTable[$route]=1; done

# The routes each committed script's server answered, with the first script that sent each.
declare -A sentBy=()
failed=0
for steps in scripts/*.steps; do
    name=$(basename "$steps" .steps)
    log="$logs/$name/server.log"
    if [ ! -r "$log" ]; then
        echo "route-coverage: no server log of $name ($log); run its script test first" >&2
        failed=1
        continue
    fi
    while read -r route; do
        [ -n "${sentBy[$route]+set}" ] || sentBy[$route]=$name
    done < <(sed -n 's#^POST /[^/]*/\([^ ]*\) [0-9]*$#\1#p' "$log")
done

# The listed routes: "<route> <reason>".
declare -A listed=()
while read -r route reason; do
    [[ -z "$route" || "$route" == \#* ]] && continue
    if [ -z "${inTable[$route]+set}" ]; then
        echo "route-coverage: $list names $route, which is no route of the table" >&2
        failed=1
    elif [ -z "$reason" ]; then
        echo "route-coverage: $list names $route without a reason" >&2
        failed=1
    fi
    listed[$route]=$reason
done <"$list"

sent=0
for route in "${table[@]}"; do
    if [ -n "${sentBy[$route]+set}" ]; then
        sent=$((sent + 1))
        if [ -n "${listed[$route]+set}" ]; then
            echo "route-coverage: $route is sent by scripts/${sentBy[$route]}.steps; take it off" \
                "$list" >&2
            failed=1
        fi
    elif [ -z "${listed[$route]+set}" ]; then
        echo "route-coverage: no script sends $route, and $list does not say why" >&2
        failed=1
    fi
done
echo "route-coverage: the scripts send $sent of the ${#table[@]} routes; ${#listed[@]} are listed"
exit "$failed"
