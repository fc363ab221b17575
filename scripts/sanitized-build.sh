# Sourced by test-sanitized.sh and fuzz.sh, which share one build: the asan preset (clang
# with AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer's coverage and every
# assertion kept, in build-asan/). Usage: sanitized_build BUILD_PRESET
source "$(dirname "${BASH_SOURCE[0]}")/configure.sh"
build=$(preset_dir asan)

sanitized_build() {
    configure_preset asan
    (cd "$root" && cmake --build --preset "$1")
}
