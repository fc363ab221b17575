# Each layer of source/ (cmake/Layers.cmake) is an object library of its own, compiled
# with the shared code's JUCE settings but without JUCE's module sources, which only the
# shared code target compiles. That target gathers the layers' objects, so the plug-in,
# tests and tools link it as one.

include(cmake/Layers.cmake)

foreach(layer IN LISTS MORVETTA_LAYERS)
    morvetta_layer_files("${CMAKE_SOURCE_DIR}/source" ${layer} files)
    list(TRANSFORM files PREPEND "${CMAKE_SOURCE_DIR}/source/")
    list(REMOVE_ITEM files ${MORVETTA_STANDALONE_SOURCES})
    set(target MorvettaLayer_${layer})
    add_library(${target} OBJECT ${files})
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Morvetta,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Morvetta,COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:Morvetta,COMPILE_OPTIONS>)
    # The plug-ins export their entry points and nothing of ours: two plug-ins in one host
    # must not bind to each other's classes, and calls inside the binary need no PLT.
    foreach(property C_VISIBILITY_PRESET CXX_VISIBILITY_PRESET VISIBILITY_INLINES_HIDDEN)
        get_target_property(value Morvetta ${property})
        set_target_properties(${target} PROPERTIES ${property} "${value}")
    endforeach()
    target_link_libraries(${target} PRIVATE ${MORVETTA_LAYER_${layer}_DATA})
    add_dependencies(${target} MorvettaLayerCheck)
    target_link_libraries(Morvetta PRIVATE ${target})
endforeach()

# A wrong-way include fails the build before anything compiles.
set(MORVETTA_LAYER_CHECK_STAMP "${CMAKE_BINARY_DIR}/layers-checked.stamp")
add_custom_command(OUTPUT "${MORVETTA_LAYER_CHECK_STAMP}"
    COMMAND "${CMAKE_COMMAND}" -DMORVETTA_SOURCE_ROOT=${CMAKE_SOURCE_DIR}/source -P "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake"
    COMMAND "${CMAKE_COMMAND}" -E touch "${MORVETTA_LAYER_CHECK_STAMP}"
    DEPENDS ${MORVETTA_SOURCES} ${MORVETTA_STANDALONE_SOURCES}
            "${CMAKE_SOURCE_DIR}/cmake/Layers.cmake" "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake"
    COMMENT "Checking the includes against the layers"
    VERBATIM)
add_custom_target(MorvettaLayerCheck DEPENDS "${MORVETTA_LAYER_CHECK_STAMP}")

if(MORVETTA_BUILD_TESTS)
    add_test(NAME Layers.SourceTreeKeepsItsLayers
        COMMAND "${CMAKE_COMMAND}" -DMORVETTA_SOURCE_ROOT=${CMAKE_SOURCE_DIR}/source -P "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake")
    add_test(NAME Layers.CheckRefusesEveryWrongEdge
        COMMAND "${CMAKE_COMMAND}" -DMORVETTA_CHECK=${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
                -DMORVETTA_FIXTURE_DIR=${CMAKE_BINARY_DIR}/layer-fixtures
                -P "${CMAKE_SOURCE_DIR}/tests/layers/CheckLayersTest.cmake")
    add_test(NAME Layers.ReadersSeeTheOrder
        COMMAND "${CMAKE_COMMAND}" -DMORVETTA_ROOT=${CMAKE_SOURCE_DIR} -P "${CMAKE_SOURCE_DIR}/tests/layers/LayerOrderShownTest.cmake")
    set_tests_properties(Layers.SourceTreeKeepsItsLayers Layers.CheckRefusesEveryWrongEdge Layers.ReadersSeeTheOrder
        PROPERTIES LABELS build)
endif()
