# Variables and helpers shared by the other cmake files; included before all of them.

set(MORVETTA_WEBSITE "https://www.telkdsp.com")
set(MORVETTA_LV2_URI "${MORVETTA_WEBSITE}/plugins/morvetta")

# A JUCE assertion or leak report fails a test even when the test itself passes.
set(MORVETTA_TEST_FAILURE_OUTPUT "JUCE Assertion failure|Leaked objects detected")

# JUCE's build settings that concern more than one target, for every translation unit of
# every target: the plug-in's shared code, the tests, the tools, the benchmarks and the
# host JUCE alike. A function-style macro cannot pass through CMake, so a header sets it.
add_compile_definitions(JUCE_APP_CONFIG_HEADER="${CMAKE_SOURCE_DIR}/cmake/JuceAppConfig.h")
# Denormals are left to juce::ScopedNoDenormals: FTZ and DAZ on x86-64, FZ on arm64. They
# flush the same values but one kind, a product or narrowing whose exact value lies just
# below 2^-126 and rounds up to it: x86-64 keeps 2^-126 (tininess after rounding), arm64
# gives zero (before rounding). The engine meets it only in a limiter's mean square
# decaying through 2^-126, far below every threshold, and in gains applied to host samples
# that small.

# Warnings are errors in our own code only; JUCE's sources keep their own flags.
get_target_property(MORVETTA_WARNING_FLAGS juce::juce_recommended_warning_flags INTERFACE_COMPILE_OPTIONS)
option(MORVETTA_WERROR "Treat warnings in Morvetta's own code as errors" ON)
if(MORVETTA_WERROR)
    list(APPEND MORVETTA_WARNING_FLAGS -Werror)
endif()

function(morvetta_strict_warnings)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${MORVETTA_WARNING_FLAGS}")
endfunction()

# Tests, benchmarks and tools reuse the compiled shared code: they take its include
# paths and definitions but never the JUCE module sources themselves.
function(morvetta_use_shared_code target)
    target_link_libraries(${target} PRIVATE Morvetta PkgConfig::CODECS)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Morvetta,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Morvetta,COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:Morvetta,COMPILE_OPTIONS>)
endfunction()

# juce_add_binary_data for files that the build itself writes. JUCE wants every source
# at configure time: a missing one starts as an empty stand-in dated 1970, older than
# every input, so the first build replaces it. JUCE's rule watches only its list of file
# names, so the rule is made to watch the files too.
# Usage: morvetta_add_binary_data(TARGET HEADER_NAME h NAMESPACE ns SOURCES file...)
function(morvetta_add_binary_data target)
    cmake_parse_arguments(ARG "" "HEADER_NAME;NAMESPACE" "SOURCES" ${ARGN})
    foreach(source IN LISTS ARG_SOURCES)
        if(NOT EXISTS "${source}")
            file(WRITE "${source}" "")
            execute_process(COMMAND touch -d @0 "${source}")
        endif()
    endforeach()
    juce_add_binary_data(${target} HEADER_NAME ${ARG_HEADER_NAME} NAMESPACE ${ARG_NAMESPACE} SOURCES ${ARG_SOURCES})
    # Linked into the plug-ins, which export nothing but their entry points.
    set_target_properties(${target} PROPERTIES C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden)
    add_custom_command(
        OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_${target}/JuceLibraryCode/BinaryData1.cpp"
        APPEND
        DEPENDS ${ARG_SOURCES})
endfunction()
