# morvetta_patch_juce_file(FILE SHA256 PATCH) writes MORVETTA_JUCE_OVERLAY_DIR/FILE as
# JUCE_MODULES_DIR/FILE (FILE a path below JUCE's modules folder) with
# MORVETTA_JUCE_PATCH_DIR/PATCH applied by patch. JUCE's FILE must have the SHA-256 given,
# that of the file the patch was made for: a changed JUCE stops with a message naming it,
# and nothing is written. Included by cmake/JucePatches.cmake, and by its test as a script.

find_program(MORVETTA_PATCH_PROGRAM patch REQUIRED)

function(morvetta_patch_juce_file file sha256 patch)
    set(original "${JUCE_MODULES_DIR}/${file}")
    set(patch_file "${MORVETTA_JUCE_PATCH_DIR}/${patch}")
    set(patched "${MORVETTA_JUCE_OVERLAY_DIR}/${file}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}" "${patch_file}")

    file(SHA256 "${original}" found)
    if(NOT found STREQUAL sha256)
        message(FATAL_ERROR
            "${patch_file} was made for another ${original}: its SHA-256 is ${found}, the "
            "patch's file had ${sha256}. Remake the patch against this JUCE and give its "
            "checksum in cmake/JucePatches.cmake, or build with Debian 12's JUCE 7.0.5.")
    endif()

    get_filename_component(patched_dir "${patched}" DIRECTORY)
    file(MAKE_DIRECTORY "${patched_dir}")
    set(scratch "${patched}.patching")
    execute_process(
        COMMAND "${MORVETTA_PATCH_PROGRAM}" --batch --silent --fuzz=0 --no-backup-if-mismatch
                --reject-file=- --output=${scratch} "${original}" "${patch_file}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        file(REMOVE "${scratch}")
        message(FATAL_ERROR "${patch_file} does not apply to ${original}:\n${output}")
    endif()
    # Rewritten only when it changes, so that configuring again rebuilds nothing.
    file(COPY_FILE "${scratch}" "${patched}" ONLY_IF_DIFFERENT)
    file(REMOVE "${scratch}")
endfunction()
