# The engine benchmark (Google Benchmark); it also times the tests' reference engine.

find_package(benchmark REQUIRED)

add_executable(MorvettaBenchmarks
    "${CMAKE_SOURCE_DIR}/benchmarks/EngineBenchmark.cpp"
    "${CMAKE_SOURCE_DIR}/tests/engine/ReferenceEngine.cpp")
morvetta_use_shared_code(MorvettaBenchmarks)
target_include_directories(MorvettaBenchmarks PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(MorvettaBenchmarks PRIVATE benchmark::benchmark)
morvetta_strict_warnings("${CMAKE_SOURCE_DIR}/benchmarks/EngineBenchmark.cpp")
