# Fails naming each test of the build tree that carries none of the known labels: a test
# that no label selects is left out of every selection by label (the arm64 stage's, the
# ThreadSanitizer run's, the package stage's).
# Usage: cmake -DMORVETTA_BUILD_DIR=<tree> -DMORVETTA_CTEST=<ctest> -DMORVETTA_LABELS=<a;b;...> -P EveryTestLabelled.cmake

cmake_minimum_required(VERSION 3.22)

string(REPLACE ";" "|" known "${MORVETTA_LABELS}")
execute_process(COMMAND "${MORVETTA_CTEST}" --show-only -LE "^(${known})$"
    WORKING_DIRECTORY "${MORVETTA_BUILD_DIR}"
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest could not list the tests of ${MORVETTA_BUILD_DIR}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" unlabelled "${listing}")
if(unlabelled)
    list(JOIN unlabelled "\n  " named)
    message(FATAL_ERROR "tests with none of the labels ${MORVETTA_LABELS}:\n  ${named}")
endif()
string(REGEX MATCH "Total Tests: 0" none "${listing}")
if(NOT none)
    message(FATAL_ERROR "ctest's listing was not understood:\n${listing}")
endif()
message(STATUS "every test carries one of the labels ${MORVETTA_LABELS}")
