# Unit tests drive the shared code directly, one executable per layer of source/ (and one
# for the tools), so that ctest selects them by label: `ctest -L engine`, `-L tools`,
# `-L host`, `-L onscreen`. Host tests load the built binaries.

find_package(GTest REQUIRED)
include(GoogleTest)

# What the test files of every layer share: the main, the helpers, the engine rigs.
file(GLOB MORVETTA_TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/support/*.cpp")
list(APPEND MORVETTA_TEST_SUPPORT_SOURCES
    "${CMAKE_SOURCE_DIR}/tests/engine/EngineTestRig.cpp"
    "${CMAKE_SOURCE_DIR}/tests/engine/ReferenceEngine.cpp")
# An object library, not an archive: the allocation counter's operator new must be linked
# into every executable, whether or not a test of it names the counter.
add_library(MorvettaTestSupport OBJECT ${MORVETTA_TEST_SUPPORT_SOURCES})
morvetta_use_shared_code(MorvettaTestSupport)
target_include_directories(MorvettaTestSupport PUBLIC "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(MorvettaTestSupport PUBLIC GTest::gtest)
morvetta_strict_warnings(${MORVETTA_TEST_SUPPORT_SOURCES})

# Tests that put windows on the display, or count what is there, run alone, so ctest -j
# is safe: any JUCE process on the display makes windows of its own that they would count.
# They are the suites named "...OnScreen..." and the host's editor windows, labelled
# onscreen besides their layer.
set(MORVETTA_ON_SCREEN_TESTS "*OnScreen*:*EditorHostTest*")

# Discovers the tests of an executable under LABEL, the on-screen ones apart. EXCLUDE is
# a gtest filter of tests left to another call.
function(morvetta_discover_tests target label)
    cmake_parse_arguments(ARG "" "EXCLUDE" "" ${ARGN})
    set(exclude "${MORVETTA_ON_SCREEN_TESTS}")
    if(ARG_EXCLUDE)
        string(APPEND exclude ":${ARG_EXCLUDE}")
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${exclude}"
        PROPERTIES LABELS ${label} FAIL_REGULAR_EXPRESSION "${MORVETTA_TEST_FAILURE_OUTPUT}")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER "${MORVETTA_ON_SCREEN_TESTS}"
        TEST_LIST ${target}_ON_SCREEN
        PROPERTIES FAIL_REGULAR_EXPRESSION "${MORVETTA_TEST_FAILURE_OUTPUT}" RESOURCE_LOCK desktop RUN_SERIAL TRUE)
    morvetta_label_discovered(${target}_ON_SCREEN "${label};onscreen")
endfunction()

# Gives the tests that a discovery listed in LIST the labels LABELS. The discovery's
# properties cannot carry a list (they pass through -D), so this runs in ctest, after the
# discovered tests are read.
function(morvetta_label_discovered list labels)
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${list}_labels.cmake")
    file(WRITE "${script}" "if(${list})\n  set_tests_properties(\${${list}} PROPERTIES LABELS \"${labels}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# The layer a test file tests: the layer of the source file it mirrors (tests/X/NameTest.cpp
# for source/X/Name.cpp), else the layer holding its folder; tools/ and benchmarks/ tests
# are the tools'.
function(morvetta_test_layer file out)
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}/tests" "${file}")
    get_filename_component(folder "${relative}" DIRECTORY)
    string(REGEX REPLACE "Test\\.cpp$" "" mirrored "${relative}")
    foreach(layer IN LISTS MORVETTA_LAYERS)
        if("${mirrored}.cpp" IN_LIST MORVETTA_LAYER_${layer}_FILES OR "${mirrored}.h" IN_LIST MORVETTA_LAYER_${layer}_FILES)
            set(${out} ${layer} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    foreach(layer IN LISTS MORVETTA_LAYERS)
        if(folder IN_LIST MORVETTA_LAYER_${layer}_FOLDERS)
            set(${out} ${layer} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    if(folder MATCHES "^(tools|benchmarks)(/|$)")
        set(${out} tools PARENT_SCOPE)
        return()
    endif()
    message(FATAL_ERROR "${relative} tests no layer of cmake/Layers.cmake and no tool: put it under the folder of what it tests")
endfunction()

file(GLOB_RECURSE MORVETTA_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/*Test.cpp")
list(FILTER MORVETTA_TEST_SOURCES EXCLUDE REGEX "/tests/(host|fuzz)/")
# The benchmarks' pieces need Google Benchmark, so they are tested where it is built.
if(NOT TARGET MorvettaBenchmarkSummary)
    list(FILTER MORVETTA_TEST_SOURCES EXCLUDE REGEX "/tests/benchmarks/")
endif()
foreach(file IN LISTS MORVETTA_TEST_SOURCES)
    morvetta_test_layer("${file}" layer)
    list(APPEND MORVETTA_TESTS_OF_${layer} "${file}")
endforeach()

add_custom_target(MorvettaTests)
foreach(layer IN LISTS MORVETTA_LAYERS ITEMS tools)
    if(NOT MORVETTA_TESTS_OF_${layer})
        continue()
    endif()
    set(target MorvettaTests_${layer})
    add_executable(${target} ${MORVETTA_TESTS_OF_${layer}})
    target_link_libraries(${target} PRIVATE MorvettaTestSupport)
    morvetta_use_shared_code(${target})
    morvetta_strict_warnings(${MORVETTA_TESTS_OF_${layer}})
    morvetta_discover_tests(${target} ${layer})
    add_dependencies(MorvettaTests ${target})
endforeach()

# The renderer's, the LV2 mender's, the package files' and the benchmark summary's pieces
# (cmake/Tools.cmake, cmake/Plugin.cmake, cmake/Packaging.cmake, cmake/Benchmarks.cmake).
target_link_libraries(MorvettaTests_tools PRIVATE MorvettaRenderCore MorvettaLv2Core MorvettaDocsCore
    $<TARGET_NAME_IF_EXISTS:MorvettaBenchmarkSummary>)

# The host tests load the built plug-ins into a host of this machine's own.
if(NOT CMAKE_CROSSCOMPILING)
    include(cmake/HostTests.cmake)
endif()

# Every test says what it tests, so that a selection by label misses none.
add_test(NAME Tests.EveryTestIsLabelled
    COMMAND "${CMAKE_COMMAND}" -DMORVETTA_BUILD_DIR=${CMAKE_BINARY_DIR} -DMORVETTA_CTEST=${CMAKE_CTEST_COMMAND}
            "-DMORVETTA_LABELS=${MORVETTA_LAYERS};tools;host;onscreen;threads;packaging;build"
            -P "${CMAKE_SOURCE_DIR}/tests/layers/EveryTestLabelled.cmake")
set_tests_properties(Tests.EveryTestIsLabelled PROPERTIES LABELS build)
