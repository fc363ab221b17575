#!/usr/bin/env bash
# Builds the tests of the layers in which threads meet (the engine's windows shared between
# engines, the presets' host state restored while the editor reads, the processor under
# stress) and the host tests with ThreadSanitizer (the tsan preset, in build-tsan/), and
# runs them with the host test that changes parameters from another thread.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/configure.sh"

configure_preset tsan
cd "$root"
cmake --build --preset tsan
ctest --preset tsan
