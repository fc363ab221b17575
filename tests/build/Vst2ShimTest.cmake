# Writes the VST 2 header shim from FST's headers, and from copies of them in which one
# name's placeholder is declared in a form the shim does not rewrite. The first compiles;
# each copy stops the compile with the check of its own name, and of no other.
# Usage: cmake -DMORVETTA_SHIM=<Vst2Shim.cmake> -DMORVETTA_FST_INCLUDE_DIR=<dir> -DMORVETTA_CXX=<compiler>
#              -DMORVETTA_FIXTURE_DIR=<scratch> -P Vst2ShimTest.cmake

cmake_minimum_required(VERSION 3.22)

include("${MORVETTA_SHIM}")

set(failures "")

function(compile_against fst_include_dir root out_result out_output)
    morvetta_write_vst2_shim("${fst_include_dir}" "${root}/shim")
    file(WRITE "${root}/probe.cpp" "#include <pluginterfaces/vst2.x/aeffect.h>\n#include <pluginterfaces/vst2.x/aeffectx.h>\n")
    execute_process(COMMAND "${MORVETTA_CXX}" -std=c++17 -fsyntax-only -w
                            -I "${root}/shim" -I "${fst_include_dir}" "${root}/probe.cpp"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${out_result} ${result} PARENT_SCOPE)
    set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

# The name of an entry of MORVETTA_VST2_REAL_NUMBERS, and what the shim's check says of it.
function(name_and_message entry out_name out_message)
    string(REGEX REPLACE "=.*" "" name "${entry}")
    set(${out_name} "${name}" PARENT_SCOPE)
    set(${out_message} "${name} is still a placeholder of FST's" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${MORVETTA_FIXTURE_DIR}")

compile_against("${MORVETTA_FST_INCLUDE_DIR}" "${MORVETTA_FIXTURE_DIR}/fst" result output)
if(NOT result EQUAL 0)
    list(APPEND failures "the shim of FST's own headers does not compile:\n${output}")
endif()

file(READ "${MORVETTA_FST_INCLUDE_DIR}/pluginterfaces/fst/fst.h" fst)
foreach(entry IN LISTS MORVETTA_VST2_REAL_NUMBERS)
    name_and_message("${entry}" name message)
    set(root "${MORVETTA_FIXTURE_DIR}/${name}")

    # The same placeholder, with a comment the shim's pattern does not expect.
    morvetta_fst_placeholder("${name}" placeholder)
    string(REGEX MATCH "${placeholder}" declaration "${fst}")
    if(declaration STREQUAL "")
        list(APPEND failures "${name}: FST declares no placeholder of it to disguise")
        continue()
    endif()
    string(REPLACE "_UNKNOWN(" "_UNKNOWN /* elsewhere */ (" disguised "${declaration}")
    string(REPLACE "${declaration}" "${disguised}" copy "${fst}")
    file(WRITE "${root}/fst/pluginterfaces/fst/fst.h" "${copy}")
    foreach(header aeffect aeffectx)
        file(COPY "${MORVETTA_FST_INCLUDE_DIR}/pluginterfaces/fst/${header}.h" DESTINATION "${root}/fst/pluginterfaces/fst")
    endforeach()

    compile_against("${root}/fst" "${root}" result output)
    if(result EQUAL 0)
        list(APPEND failures "${name}: a placeholder left compiles")
    elseif(NOT output MATCHES "${message}")
        list(APPEND failures "${name}: the compile fails without naming it:\n${output}")
    endif()

    foreach(other IN LISTS MORVETTA_VST2_REAL_NUMBERS)
        name_and_message("${other}" other_name other_message)
        if(NOT other_name STREQUAL name AND output MATCHES "${other_message}")
            list(APPEND failures "${name}: the compile also names ${other_name}, which has its real value")
        endif()
    endforeach()
endforeach()

if(failures)
    string(REPLACE ";" "\n" failures "${failures}")
    message(FATAL_ERROR "${failures}")
endif()
