# System libraries and the VST 2 header shim shared by every target.

# Debian's juce_audio_formats is built against the system codecs.
pkg_check_modules(CODECS REQUIRED IMPORTED_TARGET flac vorbisfile vorbisenc vorbis ogg)

# Preset files and host states come from outside: expat reads them, not JUCE's XML parser.
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)

find_path(MORVETTA_FST_INCLUDE_DIR pluginterfaces/fst/fst.h REQUIRED)

include(cmake/Vst2Shim.cmake)
set(MORVETTA_VST2_SHIM_DIR "${CMAKE_BINARY_DIR}/vst2-shim")
morvetta_write_vst2_shim("${MORVETTA_FST_INCLUDE_DIR}" "${MORVETTA_VST2_SHIM_DIR}")
juce_set_vst2_sdk_path("${MORVETTA_VST2_SHIM_DIR}")

if(MORVETTA_BUILD_TESTS)
    add_test(NAME Vst2Shim.StopsTheBuildOnEveryPlaceholder
        COMMAND "${CMAKE_COMMAND}" -DMORVETTA_SHIM=${CMAKE_SOURCE_DIR}/cmake/Vst2Shim.cmake
                -DMORVETTA_FST_INCLUDE_DIR=${MORVETTA_FST_INCLUDE_DIR} -DMORVETTA_CXX=${CMAKE_CXX_COMPILER}
                -DMORVETTA_FIXTURE_DIR=${CMAKE_BINARY_DIR}/vst2-shim-fixtures
                -P "${CMAKE_SOURCE_DIR}/tests/build/Vst2ShimTest.cmake")
    set_tests_properties(Vst2Shim.StopsTheBuildOnEveryPlaceholder PROPERTIES LABELS build)
endif()
