#!/usr/bin/env bash
# Installs the dependencies and configures the Release build tree in build/ (once).
# Sourced by the other scripts; BUILD_DIR may point elsewhere.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-"$root/build"}

"$root/scripts/install-deps.sh"

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$root" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
