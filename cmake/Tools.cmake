# Command-line tools; each links the shared code.

# Renders the editor off-screen to PNG files (the README's picture comes from it).
add_executable(MorvettaEditorSnapshot "${CMAKE_SOURCE_DIR}/tools/EditorSnapshot.cpp")
morvetta_use_shared_code(MorvettaEditorSnapshot)
morvetta_strict_warnings("${CMAKE_SOURCE_DIR}/tools/EditorSnapshot.cpp")

# MorvettaRender: renders audio files (or a built-in demo) through the processor. Its
# pieces are a library of their own so that the tests can drive them too.
file(GLOB MORVETTA_RENDER_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/render/*.cpp")
add_library(MorvettaRenderCore STATIC ${MORVETTA_RENDER_SOURCES})
morvetta_use_shared_code(MorvettaRenderCore)
target_include_directories(MorvettaRenderCore PUBLIC "${CMAKE_SOURCE_DIR}/tools")
morvetta_strict_warnings(${MORVETTA_RENDER_SOURCES})

add_executable(MorvettaRender "${CMAKE_SOURCE_DIR}/tools/MorvettaRender.cpp")
morvetta_use_shared_code(MorvettaRender)
target_link_libraries(MorvettaRender PRIVATE MorvettaRenderCore)
morvetta_strict_warnings("${CMAKE_SOURCE_DIR}/tools/MorvettaRender.cpp")
