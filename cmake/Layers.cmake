# The layers of source/, from the bottom. A file may include the files of its own layer
# and of the layers below it, and of JUCE the modules that its layer or a layer below it
# names; any other <...> header is the system's. A layer holds the .h and .cpp files of
# its FOLDERS less those that another layer names one by one in its FILES; GENERATED
# names the headers that the build writes for it and DATA the targets that write them.
# The build makes each layer an object library (cmake/Plugin.cmake) and checks every
# include against this list (cmake/CheckLayers.cmake), as does a test.

set(MORVETTA_LAYERS engine rules platform presets processor lookandfeel presetbar editor plugin)

# The granular delay engine: audio only.
set(MORVETTA_LAYER_engine_FOLDERS engine)
set(MORVETTA_LAYER_engine_MODULES juce_core juce_audio_basics)

# What presets and processor both obey: the parameter table and its texts, the editor
# size rule, the identity.
set(MORVETTA_LAYER_rules_FOLDERS rules)
set(MORVETTA_LAYER_rules_MODULES juce_audio_processors)

# The launcher, signals and the message thread at shutdown: the system's, not the GUI's.
set(MORVETTA_LAYER_platform_FOLDERS platform)
set(MORVETTA_LAYER_platform_MODULES juce_events)

# Preset files, the library and the host state, without a window.
set(MORVETTA_LAYER_presets_FOLDERS presets)

set(MORVETTA_LAYER_processor_FOLDERS processor)
set(MORVETTA_LAYER_processor_GENERATED FactoryPresetsData.h)
set(MORVETTA_LAYER_processor_DATA MorvettaFactoryPresets)

set(MORVETTA_LAYER_lookandfeel_FOLDERS lookandfeel)
set(MORVETTA_LAYER_lookandfeel_MODULES juce_graphics juce_gui_basics)
set(MORVETTA_LAYER_lookandfeel_GENERATED EditorData.h)
set(MORVETTA_LAYER_lookandfeel_DATA MorvettaEditorData)

# The preset bar, which draws in the look and feel.
set(MORVETTA_LAYER_presetbar_FILES
    presets/PresetComboBox.cpp
    presets/PresetComboBox.h
    presets/PresetGroupComponent.cpp
    presets/PresetGroupComponent.h)

# The editor, the library's message windows and createEditor.
set(MORVETTA_LAYER_editor_FOLDERS editor)

# What only the format targets use: the entry, the Standalone app's arguments, display
# scale and JACK messages.
set(MORVETTA_LAYER_plugin_FOLDERS plugin)

# Sets out to the files of a layer, relative to root (the source folder).
function(morvetta_layer_files root layer out)
    set(files ${MORVETTA_LAYER_${layer}_FILES})
    foreach(folder IN LISTS MORVETTA_LAYER_${layer}_FOLDERS)
        file(GLOB_RECURSE found RELATIVE "${root}" "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
        list(APPEND files ${found})
    endforeach()
    foreach(other IN LISTS MORVETTA_LAYERS)
        if(NOT other STREQUAL layer AND DEFINED MORVETTA_LAYER_${other}_FILES)
            list(REMOVE_ITEM files ${MORVETTA_LAYER_${other}_FILES})
        endif()
    endforeach()
    list(SORT files)
    set(${out} ${files} PARENT_SCOPE)
endfunction()
