#!/usr/bin/env bash
# Runs a checker and passes only when it succeeds and finds nothing at all to say, hints and
# infos included: silent.sh [--except LINE] COMMAND ARGS... (LINE: its one message of success).
set -uo pipefail
except=
if [ "${1:-}" = --except ]; then
    except=$2
    shift 2
fi
output=$("$@" 2>&1)
status=$?
findings=$(printf '%s\n' "$output" | grep -v -x -F -e "$except" -e '' || true)
if [ $status -ne 0 ] || [ -n "$findings" ]; then
    echo "$* (exit status $status) found:"
    printf '%s\n' "$output"
    exit 1
fi
echo "$1: nothing found"
