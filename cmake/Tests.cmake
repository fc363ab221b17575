# Unit tests drive the shared code directly; host tests load the built binaries.

find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE MORVETTA_TEST_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/tests/*.cpp"
    "${CMAKE_SOURCE_DIR}/tests/*.h")
list(FILTER MORVETTA_TEST_SOURCES EXCLUDE REGEX "/tests/(host|fuzz|benchmarks)/")

add_executable(MorvettaTests ${MORVETTA_TEST_SOURCES})
morvetta_use_shared_code(MorvettaTests)
target_include_directories(MorvettaTests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(MorvettaTests PRIVATE GTest::gtest)
morvetta_strict_warnings(${MORVETTA_TEST_SOURCES})
# Tests that put windows on the display, or count what is there, run alone, so ctest -j
# is safe: any JUCE process on the display makes windows of its own that they would count.
# They are the suites named "...OnScreen..." and the host's editor windows.
set(MORVETTA_ON_SCREEN_TESTS "*OnScreen*:*EditorHostTest*")
gtest_discover_tests(MorvettaTests DISCOVERY_TIMEOUT 60 TEST_FILTER "-${MORVETTA_ON_SCREEN_TESTS}"
    PROPERTIES FAIL_REGULAR_EXPRESSION "${MORVETTA_TEST_FAILURE_OUTPUT}")
gtest_discover_tests(MorvettaTests DISCOVERY_TIMEOUT 60 TEST_FILTER "${MORVETTA_ON_SCREEN_TESTS}"
    PROPERTIES FAIL_REGULAR_EXPRESSION "${MORVETTA_TEST_FAILURE_OUTPUT}" RESOURCE_LOCK desktop RUN_SERIAL TRUE)

# ThreadSanitizer runs only the suites in which threads share the processor or its
# tables (scripts/test-threads.sh), so its build compiles only those.
if(MORVETTA_SANITIZE MATCHES "thread")
    file(GLOB MORVETTA_TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/support/*.cpp")
    add_executable(MorvettaThreadTests ${MORVETTA_TEST_SUPPORT_SOURCES}
        "${CMAKE_SOURCE_DIR}/tests/processor/ProcessorStressTest.cpp"
        "${CMAKE_SOURCE_DIR}/tests/presets/HostStateThreadTest.cpp"
        "${CMAKE_SOURCE_DIR}/tests/engine/GrainWindowsTest.cpp")
    morvetta_use_shared_code(MorvettaThreadTests)
    target_include_directories(MorvettaThreadTests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
    target_link_libraries(MorvettaThreadTests PRIVATE GTest::gtest)
endif()

# The host tests load the built plug-ins into a host of this machine's own.
if(NOT CMAKE_CROSSCOMPILING)
    include(cmake/HostTests.cmake)
endif()

# The renderer's, the LV2 mender's and the package files' pieces (cmake/Tools.cmake,
# cmake/Plugin.cmake, cmake/Packaging.cmake) are tested here too.
target_link_libraries(MorvettaTests PRIVATE MorvettaRenderCore MorvettaLv2Core MorvettaDocsCore)

# The benchmarks' pieces need Google Benchmark, so they are tested where it is built.
if(TARGET MorvettaBenchmarkSummary)
    file(GLOB MORVETTA_BENCHMARK_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/benchmarks/*.cpp")
    target_sources(MorvettaTests PRIVATE ${MORVETTA_BENCHMARK_TEST_SOURCES})
    target_link_libraries(MorvettaTests PRIVATE MorvettaBenchmarkSummary)
    morvetta_strict_warnings(${MORVETTA_BENCHMARK_TEST_SOURCES})
endif()
