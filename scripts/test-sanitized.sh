#!/usr/bin/env bash
# Runs the whole test suite in the sanitized build (scripts/sanitized-build.sh): any
# sanitizer report, JUCE assertion or leak fails the run. The suite also checks the manual
# and man pages that the documentation tool writes, and the copyright file against what
# the packaged binaries compile (the renderer too): the asan build preset builds them all.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/sanitized-build.sh"
sanitized_build asan

cd "$root"
# The editor tests put windows on screen, as on a desktop.
"$root/scripts/with-desktop.sh" ctest --preset asan
