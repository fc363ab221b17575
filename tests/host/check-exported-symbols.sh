#!/usr/bin/env bash
# Usage: check-exported-symbols.sh SOURCE_DIR PLUGIN...
# Passes when no plug-in binary (a .so, or the .so files inside a bundle folder) exports a
# symbol of ours: our namespace, a class named after a header in SOURCE_DIR, or the
# generated resource namespaces. A host that loads two plug-ins binds each one's calls to
# whichever exported definition it met first, so ours must stay inside the binary.
set -euo pipefail
source_dir=$1
shift

names=(morvetta EditorData FactoryPresetsData)
while IFS= read -r header; do
    names+=("$(basename "$header" .h)")
done < <(find "$source_dir" -name '*.h')
pattern="^((vtable|typeinfo|typeinfo name|VTT|guard variable) for )?($(IFS='|'; echo "${names[*]}"))(::|$)"

status=0
for plugin in "$@"; do
    while IFS= read -r binary; do
        exported=$(nm -D -C --defined-only "$binary" | cut -d' ' -f3- | grep -E "$pattern" || true)
        if [ -n "$exported" ]; then
            echo "$binary exports $(wc -l <<<"$exported") symbols of ours, among them:"
            head -5 <<<"$exported"
            status=1
        fi
    done < <(find "$plugin" -name '*.so')
done
exit $status
