#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer in build-tsan/ and runs the ones in which
# threads share the processor: the stress test, a host restoring state while the editor
# reads, engines preparing on several threads at once, and the host check's automation test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"

build="$root/build-tsan"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVETTA_SANITIZE=thread
fi
cmake --build "$build" --target MorvettaThreadTests MorvettaHostTests

export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/support/tsan.supp"
"$build/MorvettaThreadTests"
"$build/MorvettaHostTests" --gtest_filter='*ToleratesParameterChangesFromAnotherThread*'
