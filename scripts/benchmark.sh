#!/usr/bin/env bash
# Builds and runs the engine benchmark (one core, 48 kHz, block 512); extra arguments go
# to Google Benchmark (e.g. --benchmark_filter=worst).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/configure.sh"
configure_preset release

cmake --build "$BUILD_DIR" --target MorvettaBenchmarks
"$BUILD_DIR/MorvettaBenchmarks" --benchmark_repetitions=5 "$@"
