#!/usr/bin/env bash
# Runs the whole test suite in the sanitized build (scripts/sanitized-build.sh): any
# sanitizer report, JUCE assertion or leak fails the run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/sanitized-build.sh"
# The suite also checks the manual and man pages that the documentation tool writes, and
# the copyright file against what the packaged binaries compile (the renderer too).
sanitized_build MorvettaTests MorvettaHostTests MorvettaPackageFiles MorvettaRender

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
cd "$build"
# The editor tests put windows on screen, as on a desktop.
"$root/scripts/with-desktop.sh" ctest --output-on-failure --timeout 900 -j "$(nproc)"
