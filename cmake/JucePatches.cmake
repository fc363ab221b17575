# Small patches of Debian's JUCE 7.0.5 where only JUCE's code stands in the way
# (patches/juce; docs/DEVELOPING.md lists each and why). The build compiles copies from an
# overlay of JUCE's modules folder in the build tree. Each patch is made against one file,
# known by its SHA-256: a JUCE whose file differs stops the configuration, so that no patch
# lands on a file it was not made for.

set(MORVETTA_JUCE_PATCH_DIR "${CMAKE_SOURCE_DIR}/patches/juce")
set(MORVETTA_JUCE_OVERLAY_DIR "${CMAKE_BINARY_DIR}/juce-patched")
include(cmake/PatchedJuceFile.cmake)

# The VST3 wrapper includes the plug-in client module's other files by relative paths, so
# the overlay holds that whole module; only the wrapper differs from JUCE's.
file(COPY "${JUCE_MODULES_DIR}/juce_audio_plugin_client" DESTINATION "${MORVETTA_JUCE_OVERLAY_DIR}"
    PATTERN "juce_VST3_Wrapper.cpp" EXCLUDE)

# Choice parameters are flagged as lists, so that hosts show their names.
morvetta_patch_juce_file(juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp
    394b2e7f715833b8400e08b500cc1ccaf41dc1e780ab72c00e100a2c18fb4fc9 juce_VST3_Wrapper.cpp.patch)

# The input channel mapping is read in place instead of copied, an allocation per block.
morvetta_patch_juce_file(juce_audio_processors/format_types/juce_VST3Common.h
    bd22209c331dda6a1bc7eab610a440a581bf24058db16fab9312563893bb80ac juce_VST3Common.h.patch)

# The VST3 plug-in compiles the client module's sources from the overlay (each source
# compiles to nothing outside its own format's target), and finds the overlay's headers
# ahead of JUCE's: the wrapper includes juce_VST3Common.h by its path below the modules
# folder.
set(MORVETTA_STOCK_CLIENT_DIR "${JUCE_MODULES_DIR}/juce_audio_plugin_client")
get_target_property(MORVETTA_VST3_CLIENT_SOURCES juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
if(NOT "${MORVETTA_STOCK_CLIENT_DIR}/juce_audio_plugin_client_VST3.cpp" IN_LIST MORVETTA_VST3_CLIENT_SOURCES)
    message(FATAL_ERROR "JUCE's VST3 wrapper target does not compile ${MORVETTA_STOCK_CLIENT_DIR}/juce_audio_plugin_client_VST3.cpp "
        "(it compiles ${MORVETTA_VST3_CLIENT_SOURCES}): cmake/JucePatches.cmake cannot put the patched wrapper in its place.")
endif()
list(TRANSFORM MORVETTA_VST3_CLIENT_SOURCES REPLACE "^${MORVETTA_STOCK_CLIENT_DIR}/" "${MORVETTA_JUCE_OVERLAY_DIR}/juce_audio_plugin_client/")
set_target_properties(juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${MORVETTA_VST3_CLIENT_SOURCES}")
target_include_directories(Morvetta_VST3 BEFORE PRIVATE "${MORVETTA_JUCE_OVERLAY_DIR}")

if(MORVETTA_BUILD_TESTS)
    add_test(NAME Build.JucePatchesApplyToTheirFilesOnly
        COMMAND "${CMAKE_COMMAND}" -DMORVETTA_PATCHING=${CMAKE_SOURCE_DIR}/cmake/PatchedJuceFile.cmake
                -DMORVETTA_FIXTURE_DIR=${CMAKE_BINARY_DIR}/juce-patch-fixtures
                -P "${CMAKE_SOURCE_DIR}/tests/build/PatchedJuceFileTest.cmake")
    set_tests_properties(Build.JucePatchesApplyToTheirFilesOnly PROPERTIES LABELS build)
endif()
