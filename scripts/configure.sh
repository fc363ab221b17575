#!/usr/bin/env bash
# Sourced by the other scripts: installs the dependencies and gives them the build trees of
# CMakePresets.json, which holds every tree's folder and flags. The builds and the tests
# run MORVETTA_JOBS jobs at once (default: one per core).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/scripts/install-deps.sh"

export CMAKE_BUILD_PARALLEL_LEVEL=${MORVETTA_JOBS:-$(nproc)}
export CTEST_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL

# The build folder of a configure preset.
preset_dir() {
    python3 - "$root" "$1" <<'PY'
import json, sys
root, name = sys.argv[1:]
presets = json.load(open(root + "/CMakePresets.json"))["configurePresets"]
print(next(p for p in presets if p["name"] == name)["binaryDir"].replace("${sourceDir}", root))
PY
}

# Configures a preset's tree once; later runs build it incrementally.
configure_preset() {
    [ -f "$(preset_dir "$1")/build.ninja" ] || (cd "$root" && cmake --preset "$1")
}

# The Release tree, which most scripts build in.
BUILD_DIR=$(preset_dir release)
