#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/configure.sh"

"$root/scripts/check-format.sh"
cmake --build "$BUILD_DIR"
cd "$BUILD_DIR"
# The editor tests put windows on screen, as on a desktop.
"$root/scripts/with-desktop.sh" ctest --output-on-failure --timeout 600 -j "$(nproc)"
