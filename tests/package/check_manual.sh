#!/usr/bin/env bash
# The manual page reads without a single warning from man, and gives every option that the
# program's --help lists an entry of its own: check_manual.sh PAGE PROGRAM.
set -euo pipefail
page=$1
program=$2

warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" > /dev/null 2> "$warnings"
if [ -s "$warnings" ]; then
    echo "man warns about $page:"
    cat "$warnings"
    exit 1
fi

options=$("$program" --help | grep -o -E -- '--[a-z][a-z-]*' | sort -u)
if ! grep -q -x -- --batch <<< "$options"; then
    echo "$program --help lists no --batch:"
    "$program" --help
    exit 1
fi
# An entry is a tagged paragraph whose tag is the option; roff writes its hyphens as \-.
tags=$(grep -A1 -x '\.TP' "$page" | grep -E '^\.BI? ' | cut -d' ' -f2 | sed 's/\\-/-/g')
missing=0
for option in $options; do
    if ! grep -q -x -F -- "$option" <<< "$tags"; then
        echo "the manual page has no entry for $option"
        missing=1
    fi
done
[ $missing -eq 0 ] && echo "man: no warning; $(wc -w <<< "$options") options, each with its entry"
exit $missing
