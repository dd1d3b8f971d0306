#!/usr/bin/env bash
# Rewrites host scripts whose taps and expectations name localisation keys as texts (as the
# screens show them without a language file: `tap nation_03`, `expect item_hold: 4`) into the
# key form (`tap-key nation_03`, `expect-key {item_hold}: 4`), which holds with the English
# language file of host/assets/ and without it. Each script is rewritten in place:
#
#   bash scripts/keyform.sh [--build DIR] SCRIPT...
#
# --build  the build folder holding game (default build/release)
#
# A text is rewritten when it is a key of the language file, or holds such keys, whose English
# differs from the key; comments, other steps and lines already in the key form stay as written,
# so a script can be rewritten again after it grew. A line whose key the screen fills with
# values (a count, a name) is named on standard error: give its values by hand, as
# {join_approved_title|3}.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
scripts=()
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        -*) echo "keyform: unknown option $1" >&2; exit 2 ;;
        *) scripts+=("$1"); shift ;;
    esac
done
if [ ${#scripts[@]} -eq 0 ]; then
    echo "usage: bash scripts/keyform.sh [--build DIR] SCRIPT..." >&2
    exit 2
fi
for script in "${scripts[@]}"; do
    rewritten=$(mktemp)
    if ! "$build/game" --config config/example.json --key-form "$script" >"$rewritten"; then
        rm -f "$rewritten"
        echo "keyform: $script could not be rewritten" >&2
        exit 1
    fi
    # Written over the script itself, so that its mode and links stay.
    cat "$rewritten" >"$script"
    rm -f "$rewritten"
done
