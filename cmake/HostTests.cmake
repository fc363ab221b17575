# Tests that load the built plug-in binaries as a host would. JUCE's hosting code is
# compiled once more here, apart from the plug-in, with the format hosts enabled.

add_library(MorvettaHostJuce STATIC)
target_link_libraries(MorvettaHostJuce
    PRIVATE
        juce::juce_audio_utils
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS
        PkgConfig::CODECS
    PUBLIC
        juce::juce_recommended_config_flags)
target_compile_definitions(MorvettaHostJuce
    PUBLIC
        JUCE_PLUGINHOST_VST3=1
        JUCE_PLUGINHOST_VST=1
        JUCE_PLUGINHOST_LV2=1
        JUCE_PLUGINHOST_LADSPA=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_STANDALONE_APPLICATION=1)
target_include_directories(MorvettaHostJuce SYSTEM PUBLIC "${MORVETTA_VST2_SHIM_DIR}")

file(GLOB_RECURSE MORVETTA_HOST_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/host/*.cpp")
# The on-screen editor test looks at the display through Xlib of its own, apart from JUCE.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

add_executable(MorvettaHostTests ${MORVETTA_HOST_TEST_SOURCES} "${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp")
target_link_libraries(MorvettaHostTests PRIVATE MorvettaHostJuce PkgConfig::CODECS PkgConfig::X11 GTest::gtest)
target_include_directories(MorvettaHostTests PRIVATE
    "${CMAKE_SOURCE_DIR}/tests"
    $<TARGET_PROPERTY:MorvettaHostJuce,INCLUDE_DIRECTORIES>)
target_compile_definitions(MorvettaHostTests PRIVATE
    $<TARGET_PROPERTY:MorvettaHostJuce,COMPILE_DEFINITIONS>
    MORVETTA_VST3_BUNDLE="$<GENEX_EVAL:$<TARGET_PROPERTY:Morvetta_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>"
    MORVETTA_VST2_LIBRARY="$<GENEX_EVAL:$<TARGET_PROPERTY:Morvetta_VST,JUCE_PLUGIN_ARTEFACT_FILE>>"
    MORVETTA_LV2_BUNDLE="$<GENEX_EVAL:$<TARGET_PROPERTY:Morvetta_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>"
    MORVETTA_STANDALONE_APP="$<GENEX_EVAL:$<TARGET_PROPERTY:Morvetta_Standalone,JUCE_PLUGIN_ARTEFACT_FILE>>"
    MORVETTA_LV2_URI="${MORVETTA_LV2_URI}")
morvetta_strict_warnings(${MORVETTA_HOST_TEST_SOURCES})
# FST's header prints #warning notes that GCC cannot silence by pragma.
set_property(SOURCE ${MORVETTA_HOST_TEST_SOURCES} APPEND PROPERTY COMPILE_OPTIONS -Wno-cpp)
add_dependencies(MorvettaHostTests Morvetta_VST3 Morvetta_VST Morvetta_LV2 Morvetta_Standalone)
gtest_discover_tests(MorvettaHostTests DISCOVERY_TIMEOUT 60 TEST_FILTER "-${MORVETTA_ON_SCREEN_TESTS}"
    PROPERTIES LABELS host FAIL_REGULAR_EXPRESSION "${MORVETTA_TEST_FAILURE_OUTPUT}")
gtest_discover_tests(MorvettaHostTests DISCOVERY_TIMEOUT 60 TEST_FILTER "${MORVETTA_ON_SCREEN_TESTS}"
    PROPERTIES LABELS host FAIL_REGULAR_EXPRESSION "${MORVETTA_TEST_FAILURE_OUTPUT}" RESOURCE_LOCK desktop RUN_SERIAL TRUE)

# Debian's LV2 tools must find the bundle under its absolute URI.
add_test(NAME LV2.BundleListedUnderItsUri
    COMMAND "${CMAKE_SOURCE_DIR}/tests/host/check-lv2-bundle.sh"
            "$<GENEX_EVAL:$<TARGET_PROPERTY:Morvetta_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>" "${MORVETTA_LV2_URI}")
set_tests_properties(LV2.BundleListedUnderItsUri PROPERTIES
    LABELS host FAIL_REGULAR_EXPRESSION "${MORVETTA_TEST_FAILURE_OUTPUT}")

# The bundle's metadata validates against the LV2 vocabularies.
add_test(NAME LV2.BundleValidates
    COMMAND "${CMAKE_SOURCE_DIR}/tests/host/validate-lv2-bundle.sh"
            "$<GENEX_EVAL:$<TARGET_PROPERTY:Morvetta_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>")
set_tests_properties(LV2.BundleValidates PROPERTIES
    LABELS host FAIL_REGULAR_EXPRESSION "${MORVETTA_TEST_FAILURE_OUTPUT}")
