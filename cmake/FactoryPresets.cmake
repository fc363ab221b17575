# The factory presets: readable .tkp sources under resources/Presets, zipped in the build
# in a fixed entry order and embedded as read-only data. The zipping tool compiles its own
# juce_core: it must not link Morvetta, which depends on its output.

set(MORVETTA_FACTORY_SOURCE_DIR "${CMAKE_SOURCE_DIR}/resources")
set(MORVETTA_FACTORY_ARCHIVE "${CMAKE_BINARY_DIR}/factory-presets/FactoryPresets.zip")

set(MORVETTA_FACTORY_ENTRIES
    "Presets/"
    "Presets/Factory/")
foreach(preset "Bellwood Quarry" "Grotto" "Ruvadoduded" "Luciferase" "Mannequin")
    list(APPEND MORVETTA_FACTORY_ENTRIES "Presets/Factory/${preset}.tkp")
endforeach()
list(APPEND MORVETTA_FACTORY_ENTRIES "Presets/SyncBPM/")
foreach(family Isomorph Machina)
    foreach(tempo 80 90 100 110 120 130 140 150 160)
        list(APPEND MORVETTA_FACTORY_ENTRIES "Presets/SyncBPM/${family} ${tempo}bpm.tkp")
    endforeach()
endforeach()

set(MORVETTA_FACTORY_FILES ${MORVETTA_FACTORY_ENTRIES})
list(FILTER MORVETTA_FACTORY_FILES EXCLUDE REGEX "/$")
list(TRANSFORM MORVETTA_FACTORY_FILES PREPEND "${MORVETTA_FACTORY_SOURCE_DIR}/")

add_executable(MorvettaFactoryArchive "${CMAKE_SOURCE_DIR}/tools/factory-archive/FactoryArchive.cpp")
target_link_libraries(MorvettaFactoryArchive PRIVATE juce::juce_core juce::juce_recommended_config_flags)
target_compile_definitions(MorvettaFactoryArchive PRIVATE
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_STANDALONE_APPLICATION=1
    JUCE_USE_CURL=0
    JUCE_WEB_BROWSER=0)

add_custom_command(OUTPUT "${MORVETTA_FACTORY_ARCHIVE}"
    COMMAND MorvettaFactoryArchive "${MORVETTA_FACTORY_ARCHIVE}" "${MORVETTA_FACTORY_SOURCE_DIR}" ${MORVETTA_FACTORY_ENTRIES}
    DEPENDS MorvettaFactoryArchive ${MORVETTA_FACTORY_FILES}
    COMMENT "Zipping the factory presets"
    VERBATIM)

morvetta_add_binary_data(MorvettaFactoryPresets
    HEADER_NAME FactoryPresetsData.h
    NAMESPACE FactoryPresetsData
    SOURCES "${MORVETTA_FACTORY_ARCHIVE}")

# Tests compare the installed files with their sources.
target_compile_definitions(MorvettaFactoryPresets INTERFACE
    MORVETTA_FACTORY_PRESET_SOURCES="${MORVETTA_FACTORY_SOURCE_DIR}/Presets")
