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

# The sanitizers check Morvetta and the JUCE it is built on. The host's JUCE is the test
# bench; instrumenting it took a third of the sanitized build, and the plug-ins' buffers
# still come from the sanitizer's allocator. ThreadSanitizer is the exception: it must see
# the host's side of every hand-over, or it reports races that are none.
if(MORVETTA_SANITIZE AND NOT MORVETTA_SANITIZE MATCHES "thread")
    target_compile_options(MorvettaHostJuce PRIVATE -fno-sanitize=all)
endif()
