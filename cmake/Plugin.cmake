# The plug-in: one shared code target (JUCE compiled once) that gathers the layers of
# source/, and thin format targets.

juce_add_plugin(Morvetta
    PRODUCT_NAME "Morvetta"
    COMPANY_NAME "TelkDSP"
    COMPANY_WEBSITE "${MORVETTA_WEBSITE}"
    BUNDLE_ID "com.telkdsp.morvetta"
    PLUGIN_MANUFACTURER_CODE Telk
    PLUGIN_CODE Vrx2
    VERSION ${PROJECT_VERSION}
    FORMATS VST3 LV2 VST Standalone
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx Delay
    VST2_CATEGORY kPlugCategEffect
    LV2URI "${MORVETTA_LV2_URI}"
    COPY_PLUGIN_AFTER_BUILD FALSE)

# The VST3 plug-in is built with patched copies of some of JUCE's files.
include(cmake/JucePatches.cmake)

# Hosts list VST 2 plug-ins by file name.
set_target_properties(Morvetta_VST PROPERTIES PREFIX "")

# clang links a sanitizer's runtime into executables only: a sanitized plug-in takes it
# from the (sanitized) host that loads it, so JUCE's ban on undefined symbols is lifted.
if(MORVETTA_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    foreach(format VST3 VST LV2)
        target_link_options(Morvetta_${format} PRIVATE -Wl,-z,undefs)
    endforeach()
endif()

file(GLOB_RECURSE MORVETTA_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/source/*.cpp"
    "${CMAKE_SOURCE_DIR}/source/*.h")
set(MORVETTA_STANDALONE_SOURCES "${CMAKE_SOURCE_DIR}/source/plugin/StandaloneArguments.cpp")
list(REMOVE_ITEM MORVETTA_SOURCES ${MORVETTA_STANDALONE_SOURCES})
include(cmake/LayerTargets.cmake)
target_sources(Morvetta_Standalone PRIVATE ${MORVETTA_STANDALONE_SOURCES})
target_include_directories(Morvetta PUBLIC "${CMAKE_SOURCE_DIR}/source")

target_compile_definitions(Morvetta
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        # The Standalone app offers JACK beside ALSA. JUCE opens libjack at run time (at
        # every start, as it looks for devices of each type), so the app still starts where
        # JACK is not installed.
        JUCE_JACK=1
        # One channel configuration only; the adapters refuse every other layout.
        JucePlugin_PreferredChannelConfigurations=2,2
        # The VST 2 effect record's version field: 1.0.0 in decimal digits.
        JucePlugin_VSTChunkStructureVersion=100
        # Debian's JUCE ignores the LV2URI argument; the define wins.
        JucePlugin_LV2URI="${MORVETTA_LV2_URI}"
        MORVETTA_WEBSITE="${MORVETTA_WEBSITE}")

include(cmake/FactoryPresets.cmake)

target_link_libraries(Morvetta
    PUBLIC
        MorvettaFactoryPresets
    PRIVATE
        PkgConfig::CODECS
        PkgConfig::EXPAT
        juce::juce_audio_utils
        juce::juce_audio_formats
        juce::juce_dsp
    PUBLIC
        juce::juce_recommended_config_flags)

# The engine and its reference in the tests must round every product and sum as written,
# whatever instruction set a build enables.
target_compile_options(Morvetta PUBLIC -ffp-contract=off)

morvetta_strict_warnings(${MORVETTA_SOURCES} ${MORVETTA_STANDALONE_SOURCES})

include(cmake/EditorResources.cmake)

# The framework's LV2 build step writes metadata that generic hosts misread and that fails
# LV2's validation; our tool mends it in the bundle right after each generation.
file(GLOB MORVETTA_LV2_MEND_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/lv2/*.cpp")
add_library(MorvettaLv2Core STATIC ${MORVETTA_LV2_MEND_SOURCES})
morvetta_use_shared_code(MorvettaLv2Core)
target_include_directories(MorvettaLv2Core PUBLIC "${CMAKE_SOURCE_DIR}/tools")
add_executable(MorvettaLv2Mend "${CMAKE_SOURCE_DIR}/tools/MorvettaLv2Mend.cpp")
morvetta_use_shared_code(MorvettaLv2Mend)
target_link_libraries(MorvettaLv2Mend PRIVATE MorvettaLv2Core)
morvetta_strict_warnings(${MORVETTA_LV2_MEND_SOURCES} "${CMAKE_SOURCE_DIR}/tools/MorvettaLv2Mend.cpp")

add_dependencies(Morvetta_LV2 MorvettaLv2Mend)
# A changed mender links the plug-in again, so that the bundle is written and mended anew.
set_property(TARGET Morvetta_LV2 APPEND PROPERTY LINK_DEPENDS "$<TARGET_FILE:MorvettaLv2Mend>")
add_custom_command(TARGET Morvetta_LV2 POST_BUILD
    COMMAND MorvettaLv2Mend "$<TARGET_FILE_DIR:Morvetta_LV2>"
    VERBATIM)
