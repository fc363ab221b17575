# Tests that load the built plug-in binaries as a host would.

include(cmake/HostJuce.cmake)

file(GLOB_RECURSE MORVETTA_HOST_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/host/*.cpp")
# The on-screen editor test looks at the display through Xlib of its own, apart from JUCE.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
# The gesture test clicks and types into the hosted editor through XTest.
pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst)

add_executable(MorvettaHostTests ${MORVETTA_HOST_TEST_SOURCES} "${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp"
    "${CMAKE_SOURCE_DIR}/tests/support/AllocationCounter.cpp")
target_link_libraries(MorvettaHostTests PRIVATE MorvettaHostJuce PkgConfig::CODECS PkgConfig::X11 PkgConfig::XTST GTest::gtest)
# The allocation counter's operator new and delete are exported, so that the plug-ins the
# tests load bind to them and every allocation of theirs is counted (GNU ld exports them
# unasked too, because libstdc++ defines them as well; no linker is left to choose).
target_link_options(MorvettaHostTests PRIVATE
    "LINKER:--export-dynamic-symbol=_Znw*,--export-dynamic-symbol=_Zna*,--export-dynamic-symbol=_Zdl*,--export-dynamic-symbol=_Zda*")
# The parameter list, from which the tests know how many parameters a host must see.
target_include_directories(MorvettaHostTests PRIVATE
    "${CMAKE_SOURCE_DIR}/tests"
    "${CMAKE_SOURCE_DIR}/source"
    $<TARGET_PROPERTY:MorvettaHostJuce,INCLUDE_DIRECTORIES>)
target_compile_definitions(MorvettaHostTests PRIVATE
    $<TARGET_PROPERTY:MorvettaHostJuce,COMPILE_DEFINITIONS>
    MORVETTA_VST3_BUNDLE="$<GENEX_EVAL:$<TARGET_PROPERTY:Morvetta_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>"
    MORVETTA_VST2_LIBRARY="$<GENEX_EVAL:$<TARGET_PROPERTY:Morvetta_VST,JUCE_PLUGIN_ARTEFACT_FILE>>"
    MORVETTA_LV2_BUNDLE="$<GENEX_EVAL:$<TARGET_PROPERTY:Morvetta_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>"
    MORVETTA_STANDALONE_APP="$<GENEX_EVAL:$<TARGET_PROPERTY:Morvetta_Standalone,JUCE_PLUGIN_ARTEFACT_FILE>>"
    MORVETTA_LV2_URI="${MORVETTA_LV2_URI}")
morvetta_strict_warnings(${MORVETTA_HOST_TEST_SOURCES} "${CMAKE_SOURCE_DIR}/tests/support/AllocationCounter.cpp")
# FST's header prints #warning notes that GCC cannot silence by pragma.
set_property(SOURCE ${MORVETTA_HOST_TEST_SOURCES} APPEND PROPERTY COMPILE_OPTIONS -Wno-cpp)
add_dependencies(MorvettaHostTests Morvetta_VST3 Morvetta_VST Morvetta_LV2 Morvetta_Standalone)
# The one host test in which threads share a hosted plug-in is also the ThreadSanitizer
# run's (scripts/test-threads.sh).
set(MORVETTA_THREADED_HOST_TESTS "*ToleratesParameterChangesFromAnotherThread*")
morvetta_discover_tests(MorvettaHostTests host EXCLUDE "${MORVETTA_THREADED_HOST_TESTS}")
gtest_discover_tests(MorvettaHostTests DISCOVERY_TIMEOUT 60 TEST_FILTER "${MORVETTA_THREADED_HOST_TESTS}"
    TEST_LIST MorvettaHostTests_THREADED PROPERTIES FAIL_REGULAR_EXPRESSION "${MORVETTA_TEST_FAILURE_OUTPUT}")
morvetta_label_discovered(MorvettaHostTests_THREADED "host;threads")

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

# The host benchmark and the bare processor's memory report run briefly; no timing is judged.
if(TARGET MorvettaHostBenchmark)
    add_test(NAME HostBenchmark.Smoke
        COMMAND "${CMAKE_SOURCE_DIR}/tests/host/host-benchmark-smoke.sh"
                $<TARGET_FILE:MorvettaHostBenchmark> $<TARGET_FILE:MorvettaProcessorMemory>)
    set_tests_properties(HostBenchmark.Smoke PROPERTIES
        LABELS host
        FAIL_REGULAR_EXPRESSION "${MORVETTA_TEST_FAILURE_OUTPUT}"
        ENVIRONMENT "HOME=${CMAKE_BINARY_DIR}/host-benchmark-home"
        ENVIRONMENT_MODIFICATION "XDG_CONFIG_HOME=unset:")
endif()

# The plug-ins export their entry points and keep every class of ours to themselves.
add_test(NAME Plugins.ExportNothingOfOurs
    COMMAND "${CMAKE_SOURCE_DIR}/tests/host/check-exported-symbols.sh" "${CMAKE_SOURCE_DIR}/source"
            "$<GENEX_EVAL:$<TARGET_PROPERTY:Morvetta_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>"
            "$<GENEX_EVAL:$<TARGET_PROPERTY:Morvetta_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>"
            "$<GENEX_EVAL:$<TARGET_PROPERTY:Morvetta_VST,JUCE_PLUGIN_ARTEFACT_FILE>>")
set_tests_properties(Plugins.ExportNothingOfOurs PROPERTIES LABELS host)
