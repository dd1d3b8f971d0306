#!/usr/bin/env bash
# Shows that a script proves what it claims: plays it once as it is, to learn the routes it
# sends, then once with each of those routes refused by the server (a code and a message,
# nothing changed), and expects every such run to fail (status 1). A script that still passes
# with a route refused does not look at what that route's answer draws.
#
#   bash scripts/refusals.sh [--build DIR] [--work DIR] [--jobs N] SCRIPT
#
# The start-up routes (the server check and the login) are not refused: every script needs
# them. scripts/refusals.txt lists the routes whose refusal a screen shows nothing for, with
# the reason; they are played too, and their outcome is only reported. A listed route that the
# script no longer sends fails the run, so that the list stays true.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
work=""
jobs=3
script=""
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --work) work=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        -*) echo "refusals: unknown option $1" >&2; exit 2 ;;
        *) script=$1; shift ;;
    esac
done
if [ -z "$script" ] || [ ! -r "$script" ]; then
    echo "usage: bash scripts/refusals.sh [--build DIR] [--work DIR] [--jobs N] SCRIPT" >&2
    exit 2
fi
name=$(basename "$script" .steps)
[ -n "$work" ] || work="$build/refusals/$name"
rm -rf "$work"
mkdir -p "$work"

# The plain run: it must pass, and its server log names the routes.
if ! bash scripts/play.sh --build "$build" --work "$work/plain" "$script" >/dev/null 2>&1; then
    echo "refusals: $script fails even with nothing refused; see $work/plain" >&2
    exit 1
fi
mapfile -t routes < <(sed -n 's#^POST /[^/]*/\([^ ]*\) [0-9]*$#\1#p' "$work/plain/server.log" |
    grep -v -x -e 'server_check.php' -e 'home/login' | awk '!seen[$0]++')

# The listed routes of this script: "<script> <route> <reason>", "*" for every script.
declare -A listed=()
while read -r list_script list_route reason; do
    [[ -z "$list_script" || "$list_script" == \#* ]] && continue
    if [ "$list_script" = "$name" ] || [ "$list_script" = "*" ]; then
        listed[$list_route]=$reason
    fi
done <scripts/refusals.txt

for route in "${!listed[@]}"; do
    sent=no
    for candidate in "${routes[@]}"; do [ "$candidate" = "$route" ] && sent=yes; done
    if [ "$sent" = no ] && grep -q "^$name $route " scripts/refusals.txt; then
        echo "refusals: scripts/refusals.txt lists $route for $name, which it does not send" >&2
        exit 1
    fi
done

# One run a route, several at once; each writes its status beside its logs.
export build work script
printf '%s\n' "${routes[@]}" | xargs -P "$jobs" -I {} bash -c '
    folder="$work/$(echo "{}" | tr / _)"
    status=0
    bash scripts/play.sh --build "$build" --work "$folder" --refuse "{}" "$script" \
        >/dev/null 2>&1 || status=$?
    echo "$status" >"$folder.status"'

failed=0
for route in "${routes[@]}"; do
    status=$(cat "$work/$(echo "$route" | tr / _).status")
    if [ -n "${listed[$route]+set}" ]; then
        echo "refusals: $name, $route refused: status $status (listed: ${listed[$route]})"
    elif [ "$status" = 1 ]; then
        echo "refusals: $name, $route refused: fails as it should"
    else
        echo "refusals: $name, $route refused: status $status, not 1: the script does not" \
            "prove what this route's answer shows (logs in $work/$(echo "$route" | tr / _))" >&2
        failed=1
    fi
done
exit "$failed"
