#!/usr/bin/env bash
# lintian, Debian's own check of a package: no error and no warning may stand. The package
# overrides none: every finding is fixed where it arises. check_lintian.sh 'PACKAGE-GLOB'.
set -euo pipefail
shopt -s nullglob
debs=($1)
if [ ${#debs[@]} -ne 1 ]; then
    echo "not one package but ${#debs[@]} match $1"
    exit 1
fi
lintian --fail-on error,warning --display-info --tag-display-limit 0 "${debs[0]}"
echo "lintian: no error, no warning in ${debs[0]##*/}"
