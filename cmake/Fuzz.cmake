# libFuzzer targets (clang): configure with MORVETTA_FUZZ=ON and
# MORVETTA_SANITIZE=fuzzer-no-link,address,undefined; scripts/sanitized-build.sh does both.

foreach(fuzzer StateFuzzer PresetFileFuzzer AudioFuzzer PlayHeadFuzzer WavFileFuzzer)
    add_executable(Morvetta${fuzzer}
        "${CMAKE_SOURCE_DIR}/tests/fuzz/${fuzzer}.cpp"
        "${CMAKE_SOURCE_DIR}/tests/fuzz/FuzzEnvironment.cpp")
    morvetta_use_shared_code(Morvetta${fuzzer})
    target_include_directories(Morvetta${fuzzer} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
    target_link_options(Morvetta${fuzzer} PRIVATE -fsanitize=fuzzer)
endforeach()

# The WAV fuzzer reads through the renderer's reader, compiled in so that coverage guides
# it there too (MorvettaRenderCore is built without coverage, below).
target_sources(MorvettaWavFileFuzzer PRIVATE "${CMAKE_SOURCE_DIR}/tools/render/RenderFiles.cpp"
    "${CMAKE_SOURCE_DIR}/tools/render/FileIdentity.cpp" "${CMAKE_SOURCE_DIR}/tools/render/WavHeaderWalk.cpp")
target_include_directories(MorvettaWavFileFuzzer PRIVATE "${CMAKE_SOURCE_DIR}/tools")

# Coverage guides a fuzzer only through the code it links: the shared code, its JUCE and
# its resources. The rest of the sanitized build (tests, host, tools, plug-in wrappers)
# goes without it, which spares about a third of its compile time.
get_property(morvetta_targets DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY BUILDSYSTEM_TARGETS)
get_target_property(fuzzed_targets Morvetta LINK_LIBRARIES)
list(APPEND fuzzed_targets Morvetta)
foreach(target IN LISTS morvetta_targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
            AND NOT target IN_LIST fuzzed_targets AND NOT target MATCHES "Fuzzer$")
        target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
    endif()
endforeach()
