# JUCE's hosting code, compiled once more apart from the plug-in with the format hosts
# enabled, for the host tests and the host benchmark.

include_guard(GLOBAL)

add_library(MorvettaHostJuce STATIC)
target_link_libraries(MorvettaHostJuce
    PRIVATE
        juce::juce_audio_utils
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS
        PkgConfig::CODECS
    PUBLIC
        juce::juce_recommended_config_flags)
target_compile_definitions(MorvettaHostJuce
    PUBLIC
        JUCE_PLUGINHOST_VST3=1
        JUCE_PLUGINHOST_VST=1
        JUCE_PLUGINHOST_LV2=1
        JUCE_PLUGINHOST_LADSPA=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_STANDALONE_APPLICATION=1)
target_include_directories(MorvettaHostJuce SYSTEM PUBLIC "${MORVETTA_VST2_SHIM_DIR}")
