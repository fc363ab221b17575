# MORVETTA_SANITIZE=address,undefined (or thread) instruments everything, JUCE included,
# so that a fault inside the framework's code on our behalf is caught too. Only the test
# host's own JUCE goes without AddressSanitizer and UndefinedBehaviorSanitizer
# (cmake/HostJuce.cmake).

set(MORVETTA_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined or thread")

if(MORVETTA_SANITIZE)
    set(sanitizer_flags
        -fsanitize=${MORVETTA_SANITIZE}
        -fno-omit-frame-pointer
        -fno-sanitize-recover=all
        -g)
    add_compile_options(${sanitizer_flags})
    add_link_options(-fsanitize=${MORVETTA_SANITIZE})
    # Three of JUCE's own modules are spared one check each: its FLAC reader shifts
    # negative samples left (well defined since C++20, and what every compiler does), its
    # number parser lets a long exponent overflow an int (the value comes out wrong,
    # nothing else; Morvetta limits every parsed value to its range), and its channel sets
    # hold a WAV file's speaker bits past the named ones in their enum type (the renderer
    # reads only how many channels a file has).
    if(MORVETTA_SANITIZE MATCHES "undefined")
        set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_formats/juce_audio_formats.cpp"
            PROPERTIES COMPILE_OPTIONS -fno-sanitize=shift-base)
        set_source_files_properties("${JUCE_MODULES_DIR}/juce_core/juce_core.cpp"
            PROPERTIES COMPILE_OPTIONS -fno-sanitize=signed-integer-overflow)
        set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_basics/juce_audio_basics.cpp"
            PROPERTIES COMPILE_OPTIONS -fno-sanitize=enum)
        # clang also checks the type of every function called through a pointer. The C
        # libraries behind JUCE's LV2 host take callbacks through void pointers, and both
        # sides of VST 2 (JUCE's host and its wrapper) type the callbacks with integers
        # that differ from FST's in name only.
        if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            set_source_files_properties(
                "${JUCE_MODULES_DIR}/juce_audio_processors/juce_audio_processors.cpp"
                "${JUCE_MODULES_DIR}/juce_audio_processors/juce_audio_processors_lv2_libs.cpp"
                "${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_VST2.cpp"
                PROPERTIES COMPILE_OPTIONS -fno-sanitize=function)
        endif()
    endif()
    message(STATUS "Morvetta: building with -fsanitize=${MORVETTA_SANITIZE}")
endif()
