#!/usr/bin/env bash
# Usage: check-manual.sh COMMITTED GENERATED
# Passes when the committed manual equals the one the build writes from the parameter
# table, the editor's help texts and the renderer's options.
set -euo pipefail
if ! diff -u "$1" "$2"; then
    echo "$1 differs from what the code says (above); to take the generated parts: cp $2 $1"
    exit 1
fi
echo "$1 matches the parameter table, the help texts and the renderer's options"
