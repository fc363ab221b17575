#!/usr/bin/env bash
# Usage: host-benchmark-smoke.sh HOST_BENCHMARK PROCESSOR_MEMORY
# Runs the host benchmark briefly on the built VST3 and ZamGrains, and the bare
# processor's memory report: both must finish and print every table with finite figures.
# No timing is judged.
set -euo pipefail

fail() { echo "$1"; exit 1; }

output=$("$1" --rounds 1 --seconds 0.2 --warm-up 0.05 --instances 4)
output+=$'\n'$("$2")
printf '%s\n' "$output"

number='[0-9]+\.[0-9]+'
expected=(
    "^new +$number MiB +$number MiB +$number MiB$"
    "^new +worst case +$number +\| +$number$"
    "^ZamGrains +defaults +$number +\| +$number$"
    "^defaults +$number +- +$number +- +$number$"
    "^worst case +$number +- +$number +- +$number$"
    "^new/Zam +worst case +$number +\| +$number$"
    "^  ratio +worst case +$number +\| +$number$"
    "^ +192 kHz +another +$number MiB +$number MiB +$number MiB$"
)
for pattern in "${expected[@]}"; do
    grep -qE "$pattern" <<<"$output" || fail "no line matches: $pattern"
done

! grep -qiE '(^|[^a-z])-?(nan|inf)([^a-z]|$)' <<<"$output" || fail "a figure is not finite"
