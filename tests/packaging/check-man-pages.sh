#!/usr/bin/env bash
# Usage: check-man-pages.sh PAGE...
# Passes when groff formats every manual page without a warning.
set -euo pipefail
for page in "$@"; do
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
done
echo "groff formats $# manual pages without a warning"
