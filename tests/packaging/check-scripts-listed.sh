#!/usr/bin/env bash
# Usage: check-scripts-listed.sh DOCUMENT SCRIPTS_FOLDER
# Passes when the document's table of scripts has a row for every script in the folder
# and names no script that is not there.
set -euo pipefail
document=$1
folder=$2

listed=$(sed -n 's/^| `scripts\/\([^` ]*\).*/\1/p' "$document" | sort)
present=$(cd "$folder" && ls -- *.sh | sort)
missing=$(comm -13 <(echo "$listed") <(echo "$present"))
gone=$(comm -23 <(echo "$listed") <(echo "$present"))

[ -z "$missing" ] || echo "$document has no row for: $missing"
[ -z "$gone" ] || echo "$document lists scripts that are not in $folder: $gone"
[ -z "$missing$gone" ] || exit 1
echo "$document lists the $(echo "$present" | wc -l) scripts of $folder"
