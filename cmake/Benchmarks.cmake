# The engine benchmark (Google Benchmark); it also times the tests' reference engine.

find_package(benchmark REQUIRED)

# Which runs its summary counts, in a library of its own so that the tests can check it.
add_library(MorvettaBenchmarkSummary STATIC "${CMAKE_SOURCE_DIR}/benchmarks/RepetitionSummary.cpp")
target_include_directories(MorvettaBenchmarkSummary PUBLIC "${CMAKE_SOURCE_DIR}/benchmarks")
target_link_libraries(MorvettaBenchmarkSummary PUBLIC benchmark::benchmark)
morvetta_strict_warnings("${CMAKE_SOURCE_DIR}/benchmarks/RepetitionSummary.cpp")

add_executable(MorvettaBenchmarks
    "${CMAKE_SOURCE_DIR}/benchmarks/EngineBenchmark.cpp"
    "${CMAKE_SOURCE_DIR}/tests/engine/ReferenceEngine.cpp")
morvetta_use_shared_code(MorvettaBenchmarks)
target_include_directories(MorvettaBenchmarks PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(MorvettaBenchmarks PRIVATE MorvettaBenchmarkSummary)
morvetta_strict_warnings("${CMAKE_SOURCE_DIR}/benchmarks/EngineBenchmark.cpp")

# Loading the factory presets, as a host restores a state and as the preset bar loads a file.
add_executable(MorvettaLoadBenchmark "${CMAKE_SOURCE_DIR}/benchmarks/LoadBenchmark.cpp")
morvetta_use_shared_code(MorvettaLoadBenchmark)
target_link_libraries(MorvettaLoadBenchmark PRIVATE MorvettaBenchmarkSummary)
morvetta_strict_warnings("${CMAKE_SOURCE_DIR}/benchmarks/LoadBenchmark.cpp")

# The heap that one bare processor takes, created and prepared as the tests drive it.
add_executable(MorvettaProcessorMemory "${CMAKE_SOURCE_DIR}/benchmarks/ProcessorMemory.cpp")
morvetta_use_shared_code(MorvettaProcessorMemory)
morvetta_strict_warnings("${CMAKE_SOURCE_DIR}/benchmarks/ProcessorMemory.cpp")

# The host benchmark loads the built VST3 and a peer's LV2 plug-in as a host would.
if(NOT CMAKE_CROSSCOMPILING)
    include(cmake/HostJuce.cmake)

    set(MORVETTA_HOST_BENCHMARK_SOURCES
        "${CMAKE_SOURCE_DIR}/benchmarks/HostBenchmark.cpp"
        "${CMAKE_SOURCE_DIR}/benchmarks/HostedTrack.cpp"
        "${CMAKE_SOURCE_DIR}/tests/host/PluginLoader.cpp")
    add_executable(MorvettaHostBenchmark ${MORVETTA_HOST_BENCHMARK_SOURCES})
    target_link_libraries(MorvettaHostBenchmark PRIVATE MorvettaHostJuce PkgConfig::CODECS)
    target_include_directories(MorvettaHostBenchmark PRIVATE
        "${CMAKE_SOURCE_DIR}/tests"
        $<TARGET_PROPERTY:MorvettaHostJuce,INCLUDE_DIRECTORIES>)
    target_compile_definitions(MorvettaHostBenchmark PRIVATE
        $<TARGET_PROPERTY:MorvettaHostJuce,COMPILE_DEFINITIONS>
        MORVETTA_VST3_BUNDLE="$<GENEX_EVAL:$<TARGET_PROPERTY:Morvetta_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
    morvetta_strict_warnings(${MORVETTA_HOST_BENCHMARK_SOURCES})
    add_dependencies(MorvettaHostBenchmark Morvetta_VST3)
endif()
