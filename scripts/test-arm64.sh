#!/usr/bin/env bash
# Cross-compiles Morvetta for arm64 into build-arm64/, compares a table of renders with the
# x86-64 renderer's (scripts/compare-arm64-renders.sh) and runs its engine, processor and
# preset tests (and the rules they share) under qemu-user, ending with ctest's summary:
# the arm64 presets of CMakePresets.json. Installs what it needs the
# first time: Debian's arm64 cross compiler, qemu-user and, through multiarch, the arm64
# libraries that the JUCE modules in use link. The VST3, LV2 and VST 2 plug-ins are built
# for arm64 too; JUCE's LV2 step loads the plug-in to write its description, and runs
# under qemu like every other program built here.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/configure.sh"
arm64_build=$(preset_dir arm64)

packages=(
    crossbuild-essential-arm64 qemu-user
    libasound2-dev:arm64 libfreetype-dev:arm64 libpng-dev:arm64 libjpeg-dev:arm64 zlib1g-dev:arm64
    libflac-dev:arm64 libvorbis-dev:arm64 libogg-dev:arm64 libexpat1-dev:arm64
    libx11-dev:arm64 libxext-dev:arm64 libxinerama-dev:arm64 libxrandr-dev:arm64 libxcursor-dev:arm64
    libgtest-dev:arm64
)

install_packages() {
    local sudo="" missing=()
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    dpkg --print-foreign-architectures | grep -qx arm64 || $sudo dpkg --add-architecture arm64
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "test-arm64: installing ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# GCC contracts a * b + c to one rounding by default on arm64: every file of ours must be
# built without it, or the engine no longer matches its reference.
check_no_contraction() {
    python3 - "$arm64_build/compile_commands.json" "$root" <<'PY'
import json, sys
commands, root = json.load(open(sys.argv[1])), sys.argv[2]
ours = [c for c in commands if c["file"].startswith((root + "/source/", root + "/tests/"))]
loose = [c["file"] for c in ours if "-ffp-contract=off" not in c["command"]]
if not ours or loose:
    sys.exit("test-arm64: built without -ffp-contract=off: " + " ".join(loose or ["(no files)"]))
PY
}

install_packages
configure_preset arm64
check_no_contraction

# The plug-ins, the unit tests of the layers below the GUI and the renderer only: no other
# tools, benchmarks or fuzzers.
cd "$root"
cmake --build --preset arm64

# The renders must match the x86-64 renderer's byte for byte.
"$root/scripts/compare-arm64-renders.sh"

ctest --preset arm64
