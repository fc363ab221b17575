# libFuzzer targets (clang): configure with MORVETTA_FUZZ=ON and
# MORVETTA_SANITIZE=fuzzer-no-link,address,undefined; scripts/sanitized-build.sh does both.

foreach(fuzzer StateFuzzer PresetFileFuzzer AudioFuzzer)
    add_executable(Morvetta${fuzzer}
        "${CMAKE_SOURCE_DIR}/tests/fuzz/${fuzzer}.cpp"
        "${CMAKE_SOURCE_DIR}/tests/fuzz/FuzzEnvironment.cpp")
    morvetta_use_shared_code(Morvetta${fuzzer})
    target_include_directories(Morvetta${fuzzer} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
    target_link_options(Morvetta${fuzzer} PRIVATE -fsanitize=fuzzer)
endforeach()
