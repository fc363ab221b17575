#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/configure.sh"

"$root/scripts/check-format.sh"
configure_preset release
cd "$root"
cmake --build --preset release
# The editor tests put windows on screen, as on a desktop.
"$root/scripts/with-desktop.sh" ctest --preset release
