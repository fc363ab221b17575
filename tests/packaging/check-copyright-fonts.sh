#!/usr/bin/env bash
# Usage: check-copyright-fonts.sh COPYRIGHT FONT_FILE...
# Passes when the package's copyright file has an OFL-1.1 entry for every embedded font.
set -euo pipefail
copyright=$1
shift
for font in "$@"; do
    name=$(basename "$font")
    grep -A2 -xF "Files: fonts/$name" "$copyright" | grep -qx "License: OFL-1.1" ||
        { echo "$copyright has no 'Files: fonts/$name' entry under License: OFL-1.1"; exit 1; }
done
echo "$copyright names all $# embedded fonts"
