#!/usr/bin/env bash
# Renders a table of short cases with the arm64 renderer under qemu and with the x86-64
# renderer, and fails naming every case whose output differs by a single byte: the engine
# must do the same arithmetic on both. Run by scripts/test-arm64.sh after its cross build
# (the arm64 preset's tree); the x86-64 renderer comes from the release preset's tree, and
# is built there first when it is missing or out of date.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/configure.sh"
ARM64_BUILD_DIR=$(preset_dir arm64)
X86_BUILD_DIR=$BUILD_DIR

configure_preset release
cmake --build "$X86_BUILD_DIR" --target MorvettaRender

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Plucked noise bursts that die away, then silence: tiny values reach the filters as the
# grains fade over the quiet part.
python3 - "$work/input.wav" <<'PY'
import math, struct, sys, wave
rate, length, seed = 48000, 24000, 12345
frames = bytearray()
for i in range(length):
    for channel in range(2):
        seed = (seed * 1103515245 + 12345) % 2**31
        noise = seed / 2**30 - 1.0
        burst = (i + 3000 * channel) % 8000
        sample = 0.6 * noise * math.exp(-burst / 600.0) if i < 16000 else 0.0
        frames += struct.pack("<i", round(sample * (2**23 - 1)))[:3]
with wave.open(sys.argv[1], "wb") as out:
    out.setnchannels(2)
    out.setsampwidth(3)
    out.setframerate(rate)
    out.writeframes(bytes(frames))
PY

# Each renderer gets a home of its own, where it installs the factory presets afresh.
render() {
    local home="$work/home-$1" output="$2"
    shift 2
    mkdir -p "$home"
    env -u XDG_CONFIG_HOME HOME="$home" "$@" --seed 7 --output "$output" >/dev/null
}

# Where two renders part and by how much: both are 32-bit float WAV files of one layout.
difference() {
    python3 - "$@" <<'PY'
import array, sys
def data(path, kind):
    data = open(path, "rb").read()
    start = data.index(b"data") + 8
    return array.array(kind, data[start:start + int.from_bytes(data[start - 4:start], "little")])
first, second = (data(path, "I") for path in sys.argv[1:])
parted = [i for i in range(min(len(first), len(second))) if first[i] != second[i]]
values = [data(path, "f") for path in sys.argv[1:]]
if len(first) != len(second):
    print(f"{len(first)} samples against {len(second)}")
elif parted:
    print(f"from sample frame {parted[0] // 2} on, by up to {max(abs(values[0][i] - values[1][i]) for i in parted):.3g}")
else:
    print("in the header")
PY
}

failed=()
count=0
# Renders one case (a name and the renderer's options) on both and compares the files.
compare() {
    local name=$1 arm64="$work/$1-arm64.wav" x86="$work/$1-x86-64.wav"
    shift
    count=$((count + 1))
    if ! render arm64 "$arm64" \
        qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib \
        "$ARM64_BUILD_DIR/MorvettaRender" "$work/input.wav" "$@" ||
        ! render x86-64 "$x86" "$X86_BUILD_DIR/MorvettaRender" "$work/input.wav" "$@"; then
        echo "compare-arm64-renders: $name: a renderer failed"
        failed+=("$name")
    elif cmp -s "$arm64" "$x86"; then
        echo "compare-arm64-renders: $name: same bytes"
    else
        echo "compare-arm64-renders: $name: the arm64 render differs from the x86-64 one ($(difference "$arm64" "$x86"))"
        failed+=("$name")
    fi
}

# Every algorithm at three rates with the feedback at unity gain, so that the loop and its
# filters ring on through a second of tail; then a factory preset with a longer tail.
for algorithm in "Clean Rand" "Smooth Rand" "Marching Rand" "Flangoid" "Phasoid"; do
    for rate in 44100 48000 96000; do
        compare "${algorithm// /-}-$rate" --sample-rate "$rate" --set "algorithm=$algorithm" --set amount=10 --tail 1
    done
done
compare "Grotto-tail" --sample-rate 48000 --preset Factory/Grotto --tail 2

if [ ${#failed[@]} -ne 0 ]; then
    echo "compare-arm64-renders: ${#failed[@]} of $count cases fail: ${failed[*]}" >&2
    exit 1
fi
echo "compare-arm64-renders: all $count cases render the same bytes on arm64 and x86-64"
