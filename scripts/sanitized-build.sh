# Sourced by test-sanitized.sh and fuzz.sh, which share one build in build-asan/: clang
# with AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer's coverage and every
# assertion kept. Usage: sanitized_build TARGET...
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"

build="$root/build-asan"

sanitized_build() {
    if [ ! -f "$build/build.ninja" ]; then
        # Warnings are the GCC build's business; clang's differ. lld links the large
        # sanitized binaries several times faster than the default linker.
        CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DMORVETTA_SANITIZE=fuzzer-no-link,address,undefined -DMORVETTA_ASSERTIONS=ON \
            -DMORVETTA_FUZZ=ON -DMORVETTA_WERROR=OFF -DMORVETTA_BUILD_BENCHMARKS=OFF \
            -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld \
            -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld
    fi
    cmake --build "$build" --target "$@"
}

export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
