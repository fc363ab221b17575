# Patches a file of a small stand-in for JUCE's modules folder, with CR LF line ends as
# JUCE's sources have: the file the patch was made for comes out patched byte for byte; a
# changed file, or one the patch does not fit, stops with a message naming it and leaves
# no patched file.
# Usage: cmake -DMORVETTA_PATCHING=<PatchedJuceFile.cmake> -DMORVETTA_FIXTURE_DIR=<scratch> -P PatchedJuceFileTest.cmake

cmake_minimum_required(VERSION 3.22)

set(root "${MORVETTA_FIXTURE_DIR}")
set(file "juce_stand_in/juce_StandIn.h")
set(original "one\r\ntwo\r\nthree\r\n")
set(edited "one\r\n2\r\nthree\r\n")

file(REMOVE_RECURSE "${root}")
file(WRITE "${root}/edited/${file}" "${edited}")
file(WRITE "${root}/modules/${file}" "${original}")
file(MAKE_DIRECTORY "${root}/patches")
execute_process(
    COMMAND diff -u --label ${file} --label ${file} "modules/${file}" "edited/${file}"
    WORKING_DIRECTORY "${root}"
    OUTPUT_FILE "${root}/patches/StandIn.patch")
file(SHA256 "${root}/modules/${file}" made_for)
file(WRITE "${root}/apply.cmake" "include(\"${MORVETTA_PATCHING}\")\nmorvetta_patch_juce_file(${file} \${SHA256} StandIn.patch)\n")

# Gives JUCE's stand-in file TEXT, patches it as a file with the checksum SHA256, and
# checks the outcome: the patched text, or a failure whose message has MESSAGE.
set(failures "")
function(expect_patching name text sha256 outcome expected)
    file(WRITE "${root}/modules/${file}" "${text}")
    file(REMOVE_RECURSE "${root}/overlay")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -DJUCE_MODULES_DIR=${root}/modules -DMORVETTA_JUCE_PATCH_DIR=${root}/patches
                -DMORVETTA_JUCE_OVERLAY_DIR=${root}/overlay -DSHA256=${sha256} -P "${root}/apply.cmake"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    string(REGEX REPLACE "[ \t\n]+" " " output "${output}")
    set(patched "${root}/overlay/${file}")
    file(GLOB_RECURSE written "${root}/overlay/*")

    if(outcome STREQUAL "patched")
        file(READ "${patched}" bytes HEX)
        string(HEX "${expected}" wanted)
        if(NOT result EQUAL 0 OR NOT bytes STREQUAL wanted)
            string(APPEND failures "${name}: expected the patched text, got ${result}: ${output}\n")
        endif()
    elseif(result EQUAL 0 OR NOT output MATCHES "${expected}" OR written)
        string(APPEND failures "${name}: expected a failure saying \"${expected}\" and no file, got ${result}: ${output} (${written})\n")
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

expect_patching("the file it was made for" "${original}" ${made_for} patched "${edited}")

set(changed "one\r\ntwo\r\nthree\r\nfour\r\n")
expect_patching("a changed file" "${changed}" ${made_for} failed
    "StandIn.patch was made for another ${root}/modules/${file}")

# A file whose checksum is the one given but which the patch does not fit.
set(unfit "one\r\ntoo\r\nthree\r\n")
string(SHA256 unfit_sha "${unfit}")
expect_patching("a file the patch does not fit" "${unfit}" ${unfit_sha} failed
    "StandIn.patch does not apply to ${root}/modules/${file}")

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
message(STATUS "JUCE patches: 3 cases as expected")
