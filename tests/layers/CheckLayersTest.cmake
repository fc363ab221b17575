# Runs the layer check on small trees: one that keeps the layers passes, and each wrong
# edge, added to it alone, fails with its own line.
# Usage: cmake -DMORVETTA_CHECK=<CheckLayers.cmake> -DMORVETTA_FIXTURE_DIR=<scratch> -P CheckLayersTest.cmake

cmake_minimum_required(VERSION 3.22)

# One file per layer, each including the one below it and a module its layer may use.
set(good_tree
    "engine/Engine.h|#include <juce_audio_basics/juce_audio_basics.h>\n#include <cmath>"
    "rules/Rule.h|#include \"engine/Engine.h\"\n#include <juce_audio_processors/juce_audio_processors.h>"
    "platform/Launcher.h|#include \"rules/Rule.h\"\n#include <juce_events/juce_events.h>"
    "presets/Library.h|#include \"platform/Launcher.h\""
    "presets/Library.cpp|#include \"presets/Library.h\"\n#include <dirent.h>"
    "processor/Processor.h|#include \"presets/Library.h\""
    "processor/Processor.cpp|#include \"FactoryPresetsData.h\"\n#include \"processor/Processor.h\""
    "lookandfeel/Look.h|#include \"processor/Processor.h\"\n#include <juce_gui_basics/juce_gui_basics.h>"
    "lookandfeel/Look.cpp|#include \"EditorData.h\"\n#include \"lookandfeel/Look.h\""
    "presets/PresetGroupComponent.h|#include \"lookandfeel/Look.h\"\n#include \"presets/Library.h\""
    "editor/Editor.h|#include \"presets/PresetGroupComponent.h\""
    "plugin/Entry.cpp|#include \"editor/Editor.h\"")

# Each case: the file it adds or replaces, its text, and what the check must say.
set(bad_edges
    "engine/Engine.h|#include \"rules/Rule.h\"|engine/Engine.h (engine) includes \"rules/Rule.h\" from the higher layer rules"
    "engine/Engine.h|#include <juce_audio_processors/juce_audio_processors.h>|engine/Engine.h (engine) includes JUCE's juce_audio_processors"
    "rules/Rule.h|#include <juce_gui_basics/juce_gui_basics.h>|rules/Rule.h (rules) includes JUCE's juce_gui_basics"
    "presets/Library.cpp|#include <juce_gui_extra/juce_gui_extra.h>|presets/Library.cpp (presets) includes JUCE's juce_gui_extra"
    "presets/Library.cpp|#include <juce_audio_plugin_client/juce_audio_plugin_client.h>|presets/Library.cpp (presets) includes JUCE's juce_audio_plugin_client"
    "presets/Library.cpp|#include \"presets/PresetGroupComponent.h\"|presets/Library.cpp (presets) includes \"presets/PresetGroupComponent.h\" from the higher layer presetbar"
    "presets/Library.cpp|#include \"FactoryPresetsData.h\"|presets/Library.cpp (presets) includes \"FactoryPresetsData.h\" from the higher layer processor"
    "platform/Launcher.h|  #  include <juce_gui_basics/juce_gui_basics.h>|platform/Launcher.h (platform) includes JUCE's juce_gui_basics"
    "processor/Processor.cpp|#include \"editor/Editor.h\"|processor/Processor.cpp (processor) includes \"editor/Editor.h\" from the higher layer editor"
    "lookandfeel/Look.h|#include \"plugin/Entry.cpp\"|lookandfeel/Look.h (lookandfeel) includes \"plugin/Entry.cpp\" from the higher layer plugin"
    "editor/Editor.h|#include \"Missing.h\"|editor/Editor.h (editor) includes \"Missing.h\", which is in no layer"
    "misc/Stray.h|#pragma once|misc/Stray.h is in no layer"
    "editor/Editor.h|#include HEADER_NAME|editor/Editor.h (editor) has an include that names no header")

function(write_tree root)
    file(REMOVE_RECURSE "${root}")
    foreach(entry IN LISTS good_tree ARGN)
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 file)
        list(GET parts 1 text)
        string(REPLACE "\\n" "\n" text "${text}")
        file(WRITE "${root}/${file}" "${text}\n")
    endforeach()
endfunction()

function(run_check root out_result out_output)
    execute_process(COMMAND "${CMAKE_COMMAND}" -DMORVETTA_SOURCE_ROOT=${root} -P "${MORVETTA_CHECK}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${out_result} ${result} PARENT_SCOPE)
    string(REGEX REPLACE "[ \t\n]+" " " output "${output}")
    set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

set(failures "")

write_tree("${MORVETTA_FIXTURE_DIR}/good")
run_check("${MORVETTA_FIXTURE_DIR}/good" result output)
if(NOT result EQUAL 0)
    string(APPEND failures "  the tree that keeps the layers was refused: ${output}\n")
endif()

set(index 0)
foreach(edge IN LISTS bad_edges)
    string(REPLACE "|" ";" parts "${edge}")
    list(GET parts 0 file)
    list(GET parts 1 text)
    list(GET parts 2 expected)
    set(root "${MORVETTA_FIXTURE_DIR}/bad-${index}")
    write_tree("${root}" "${file}|${text}")
    run_check("${root}" result output)
    string(FIND "${output}" "${expected}" found)
    if(result EQUAL 0 OR found EQUAL -1)
        string(APPEND failures "  ${file} with '${text}' was not refused as '${expected}': ${output}\n")
    endif()
    math(EXPR index "${index} + 1")
endforeach()

if(failures)
    message(FATAL_ERROR "The layer check:\n${failures}")
endif()
