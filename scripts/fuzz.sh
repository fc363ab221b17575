#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [RUNS]
# Runs each libFuzzer target of the sanitized build (scripts/sanitized-build.sh) for RUNS
# inputs (default 20000, about a minute each) from the committed seed corpus, at every
# length from the start (-len_control=0); the text targets also draw on a dictionary of
# byte forms that well-formed UTF-8 never holds (tests/fuzz/text.dict). A fixed
# seed makes a run repeatable; FUZZ_SEED changes it. A crash, leak, hang, JUCE assertion
# or failed check fails the run and leaves the input in build-asan/artifacts/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/sanitized-build.sh"
runs=${1:-20000}
seed=${FUZZ_SEED:-1}
sanitized_build fuzz

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run() {
    local target=$1 seeds=$2
    shift 2
    local corpus="$build/corpus/$seeds" artifacts="$build/artifacts/$seeds/"
    mkdir -p "$corpus" "$artifacts"
    echo "fuzzing $target: $runs inputs, seed $seed"
    local status=0
    # A temporary folder of the run's own, which a run that ends well leaves empty.
    local temporary
    temporary=$(mktemp -d)
    TMPDIR="$temporary" "$build/$target" "$corpus" "$root/tests/fuzz/corpus/$seeds" \
        -runs="$runs" -seed="$seed" -timeout=10 -rss_limit_mb=4096 -max_len=8192 -len_control=0 "$@" \
        -print_final_stats=1 -artifact_prefix="$artifacts" > "$build/$target.log" 2>&1 || status=$?
    grep -E '^(stat::|#[0-9]+[[:space:]]+DONE|==[0-9]+==|fuzz check|SUMMARY|INFO: Seed|artifact_prefix|Test unit written)' "$build/$target.log" || true
    local left
    left=$(ls -A "$temporary")
    rm -rf "$temporary"
    if [ "$status" -ne 0 ]; then
        echo "$target failed (exit $status); the full log is $build/$target.log"
        tail -n 60 "$build/$target.log"
        return "$status"
    fi
    if [ -n "$left" ]; then
        echo "$target left in the temporary folder: $left"
        return 1
    fi
}

failed=0
text_dict=-dict="$root/tests/fuzz/text.dict"
run MorvettaStateFuzzer state "$text_dict" || failed=1
run MorvettaPresetFileFuzzer preset "$text_dict" || failed=1
run MorvettaAudioFuzzer audio || failed=1
run MorvettaPlayHeadFuzzer playhead || failed=1
run MorvettaWavFileFuzzer wav || failed=1
exit "$failed"
