# The layer table of docs/DEVELOPING.md and the top CMakeLists.txt show the layers in the
# order that cmake/Layers.cmake gives.
# Usage: cmake -DMORVETTA_ROOT=<repository> -P LayerOrderShownTest.cmake

cmake_minimum_required(VERSION 3.22)

include("${MORVETTA_ROOT}/cmake/Layers.cmake")
string(REPLACE ";" ", " expected "${MORVETTA_LAYERS}")

file(STRINGS "${MORVETTA_ROOT}/docs/DEVELOPING.md" rows REGEX "^\\| [a-z]+ \\| `source/")
set(table "")
foreach(row IN LISTS rows)
    string(REGEX REPLACE "^\\| ([a-z]+) .*" "\\1" layer "${row}")
    list(APPEND table ${layer})
endforeach()
string(REPLACE ";" ", " table "${table}")

file(READ "${MORVETTA_ROOT}/CMakeLists.txt" top)
string(REGEX REPLACE "\n# " " " top "${top}")
string(REGEX MATCH "in layers, from the bottom: ([a-z, ]+)\\." named "${top}")
set(named "${CMAKE_MATCH_1}")

if(NOT table STREQUAL expected OR NOT named STREQUAL expected)
    message(FATAL_ERROR "The layers are ${expected}; docs/DEVELOPING.md's table shows '${table}', CMakeLists.txt '${named}'")
endif()
