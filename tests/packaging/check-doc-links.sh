#!/usr/bin/env bash
# Usage: check-doc-links.sh DOCUMENT...
# Passes when every relative link in the Markdown documents names a file that exists and,
# with a #fragment, a heading of that file (as GitHub makes a heading's anchor).
set -euo pipefail

anchors() {
    sed -n 's/^#\{1,6\} \(.*\)/\1/p' "$1" | tr '[:upper:]' '[:lower:]' | sed -e 's/[^a-z0-9 _-]//g' -e 's/ /-/g'
}

broken=()
for document in "$@"; do
    folder=$(dirname "$document")
    while IFS= read -r link; do
        case "$link" in http://* | https://* | mailto:*) continue ;; esac
        path=${link%%#*}
        target="$document"
        [ -z "$path" ] || target="$folder/$path"
        if [ ! -e "$target" ]; then
            broken+=("$document: $link (no such file)")
        elif [ "$link" != "$path" ] && ! anchors "$target" | grep -qxF -- "${link#*#}"; then
            broken+=("$document: $link (no such heading)")
        fi
    done < <(grep -o '\]([^)]*)' "$document" | sed 's/^](\(.*\))$/\1/')
done

if [ ${#broken[@]} -ne 0 ]; then
    printf '%s\n' "${broken[@]}"
    exit 1
fi
echo "every relative link in $# documents leads somewhere"
