#!/usr/bin/env bash
# Usage: validate-lv2-bundle.sh BUNDLE
# Passes when Debian's lv2_validate (sord_validate against the installed LV2
# vocabularies) checks every .ttl file of BUNDLE and finds no error.
set -euo pipefail
bundle=$1

command -v sord_validate >/dev/null || { echo "sord_validate is missing (Debian package sordi)"; exit 1; }
files=("$bundle"/*.ttl)
[ ${#files[@]} -ge 3 ] || { echo "expected dsp.ttl, ui.ttl and manifest.ttl in $bundle"; exit 1; }

report=$(lv2_validate "${files[@]}" 2>&1 || true)
if grep -qF "Skipping file $bundle" <<<"$report"; then
    echo "$report"
    echo "lv2_validate skipped a file of the bundle"
    exit 1
fi
grep -qE '^Found 0 errors among' <<<"$report" || { echo "$report"; exit 1; }
echo "lv2_validate: $(grep -E '^Found' <<<"$report")"
