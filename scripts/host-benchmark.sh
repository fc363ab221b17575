#!/usr/bin/env bash
# Builds this tree's VST3 and the host benchmark, builds the VST3 of an earlier commit
# beside it (BASELINE, default 4a34644, in BASELINE_DIR; once, then reused), and runs the
# benchmark on one core (CORE, default 1) against both and ZamGrains. Extra arguments go
# to the benchmark (e.g. --rounds 3 --seconds 2); the bare processor's memory follows.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/configure.sh"
configure_preset release

baseline=${BASELINE:-4a34644}
baseline_dir=${BASELINE_DIR:-"$BUILD_DIR/baseline-$baseline"}
cmake --build "$BUILD_DIR" --target Morvetta_VST3 MorvettaHostBenchmark MorvettaProcessorMemory

if [ ! -e "$baseline_dir/source/.git" ]; then
    git -C "$root" cat-file -e "$baseline^{commit}" 2>/dev/null ||
        { echo "host-benchmark: commit $baseline is not in this clone (a shallow one?); fetch it first" >&2; exit 1; }
    git -C "$root" worktree add --detach "$baseline_dir/source" "$baseline"
fi
# The baseline builds with what it needed in its day (4a34644 draws its text in Lato, which
# this tree no longer installs): its own script knows what that was, today's does not. It
# has no presets file either, so it is configured here as it was then.
baseline_deps="$baseline_dir/source/scripts/install-deps.sh"
[ ! -x "$baseline_deps" ] || "$baseline_deps"
if [ ! -f "$baseline_dir/build/build.ninja" ]; then
    cmake -S "$baseline_dir/source" -B "$baseline_dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DMORVETTA_BUILD_TESTS=OFF
fi
cmake --build "$baseline_dir/build" --target Morvetta_VST3

old_bundle="$baseline_dir/build/Morvetta_artefacts/Release/VST3/Morvetta.vst3"
taskset -c "${CORE:-1}" "$BUILD_DIR/MorvettaHostBenchmark" --old "$old_bundle" "$@"
echo
taskset -c "${CORE:-1}" "$BUILD_DIR/MorvettaProcessorMemory"
