#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [RUNS]
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in build-fuzz/ and runs each for RUNS inputs (default 20000, about a minute each) from
# the committed seed corpus. A fixed seed makes a run repeatable; FUZZ_SEED changes it.
# A crash, leak, hang or failed check fails the run and leaves the input in
# build-fuzz/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-20000}
seed=${FUZZ_SEED:-1}
"$root/scripts/install-deps.sh"

build="$root/build-fuzz"
if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DMORVETTA_FUZZ=ON -DMORVETTA_BUILD_TESTS=OFF -DMORVETTA_WERROR=OFF \
        -DMORVETTA_SANITIZE=fuzzer-no-link,address,undefined
fi
cmake --build "$build" --target MorvettaStateFuzzer MorvettaPresetFileFuzzer

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run() {
    local target=$1 seeds=$2
    local corpus="$build/corpus/$seeds" artifacts="$build/artifacts/$seeds/"
    mkdir -p "$corpus" "$artifacts"
    echo "fuzzing $target: $runs inputs, seed $seed"
    local status=0
    "$build/$target" "$corpus" "$root/tests/fuzz/corpus/$seeds" \
        -runs="$runs" -seed="$seed" -timeout=10 -rss_limit_mb=4096 -max_len=8192 \
        -print_final_stats=1 -artifact_prefix="$artifacts" > "$build/$target.log" 2>&1 || status=$?
    grep -E '^(stat::|#[0-9]+ +DONE|==[0-9]+==|fuzz check|SUMMARY|INFO: Seed|artifact_prefix|Test unit written)' "$build/$target.log" || true
    if [ "$status" -ne 0 ]; then
        echo "$target failed (exit $status); the full log is $build/$target.log"
        tail -n 60 "$build/$target.log"
        return "$status"
    fi
}

failed=0
run MorvettaStateFuzzer state || failed=1
run MorvettaPresetFileFuzzer preset || failed=1
exit "$failed"
