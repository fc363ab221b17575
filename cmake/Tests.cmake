# Unit tests drive the shared code directly; host tests load the built binaries.

find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE MORVETTA_TEST_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/tests/*.cpp"
    "${CMAKE_SOURCE_DIR}/tests/*.h")
list(FILTER MORVETTA_TEST_SOURCES EXCLUDE REGEX "/tests/(host|fuzz)/")

add_executable(MorvettaTests ${MORVETTA_TEST_SOURCES})
morvetta_use_shared_code(MorvettaTests)
target_include_directories(MorvettaTests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(MorvettaTests PRIVATE GTest::gtest)
morvetta_strict_warnings(${MORVETTA_TEST_SOURCES})
# A JUCE assertion or leak report fails a test even when the test itself passes.
set(MORVETTA_TEST_FAILURE_OUTPUT "JUCE Assertion failure|Leaked objects detected")
gtest_discover_tests(MorvettaTests DISCOVERY_TIMEOUT 60 PROPERTIES FAIL_REGULAR_EXPRESSION "${MORVETTA_TEST_FAILURE_OUTPUT}")

# The host tests load the built plug-ins into a host of this machine's own.
if(NOT CMAKE_CROSSCOMPILING)
    include(cmake/HostTests.cmake)
endif()

# The renderer's pieces (cmake/Tools.cmake) are tested here too.
target_link_libraries(MorvettaTests PRIVATE MorvettaRenderCore)
