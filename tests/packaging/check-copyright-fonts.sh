#!/usr/bin/env bash
# Usage: check-copyright-fonts.sh COPYRIGHT FONT_FILE...
# Passes when the package's copyright file has an OFL-1.1 entry for every embedded font.
set -euo pipefail
copyright=$1
shift
for font in "$@"; do
    name=$(basename "$font")
    # The font's paragraph: from its Files line to the next empty line.
    paragraph=$(awk -v files="Files: fonts/$name" 'BEGIN { RS = "" } index($0, files "\n") == 1' "$copyright")
    grep -qx "License: OFL-1.1" <<<"$paragraph" ||
        { echo "$copyright has no 'Files: fonts/$name' entry under License: OFL-1.1"; exit 1; }
done
echo "$copyright names all $# embedded fonts"
