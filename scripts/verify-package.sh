#!/usr/bin/env bash
# Usage: verify-package.sh [DPKG_OPTION...] PACKAGE
# Passes when dpkg finds every file of an installed package as the package shipped it.
# dpkg 1.21 prints a changed or missing file and still exits 0, so what it prints counts.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 [DPKG_OPTION...] PACKAGE" >&2; exit 2; }
package=${!#}
status=0
report=$(dpkg "${@:1:$#-1}" --verify "$package" 2>&1) || status=$?
if [ "$status" -ne 0 ] || [ -n "$report" ]; then
    echo "dpkg --verify $package (exit $status) finds files that differ from the package:" >&2
    [ -z "$report" ] || echo "$report" >&2
    exit 1
fi
echo "dpkg --verify $package: every file as shipped"
