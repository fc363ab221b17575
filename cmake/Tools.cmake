# Command-line tools; each links the shared code.

# Renders the editor off-screen to PNG files (the README's picture comes from it).
add_executable(MorvettaEditorSnapshot "${CMAKE_SOURCE_DIR}/tools/EditorSnapshot.cpp")
morvetta_use_shared_code(MorvettaEditorSnapshot)
morvetta_strict_warnings("${CMAKE_SOURCE_DIR}/tools/EditorSnapshot.cpp")
