# Cross-compiles for 64-bit ARM Linux with Debian's crossbuild-essential-arm64 and the
# arm64 libraries installed beside the native ones (multiarch). scripts/test-arm64.sh
# installs both and runs the result under qemu-user.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Everything built here that runs during the build (the resource generators, the LV2 step
# that loads the plug-in to write its description) and every test runs emulated. The
# loader under -L comes from the cross C library, and the C library must be its own copy
# beside it, not the multiarch one of another revision: mixed, a program hangs at its
# first thread.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)

# Headers in /usr/include serve every architecture; libraries, and the packages' CMake
# and pkg-config files, come from the arm64 folders only (CMAKE_LIBRARY_ARCHITECTURE above).
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Debian's JUCE package is installed for the build machine; its CMake files and juceaide
# (a tool run at build time) serve the cross build as they are.
set(JUCE_DIR "/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5" CACHE PATH "JUCE's CMake package")
