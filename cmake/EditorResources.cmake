# Fonts, emblem outlines and the partner logo, compiled into the shared code. The
# outlines and the logo are drawn at build time by a generator that needs no JUCE, so
# nothing here depends on the code that embeds it.

find_package(ZLIB REQUIRED)

add_executable(MorvettaEditorResourceGenerator "${CMAKE_SOURCE_DIR}/tools/EditorResourceGenerator.cpp")
target_link_libraries(MorvettaEditorResourceGenerator PRIVATE ZLIB::ZLIB)
target_compile_options(MorvettaEditorResourceGenerator PRIVATE ${MORVETTA_WARNING_FLAGS})

set(MORVETTA_EDITOR_RESOURCE_DIR "${CMAKE_BINARY_DIR}/editor-resources")
set(MORVETTA_DRAWN_RESOURCES
    "${MORVETTA_EDITOR_RESOURCE_DIR}/PanelEmblem.path"
    "${MORVETTA_EDITOR_RESOURCE_DIR}/LogoEmblem.path"
    "${MORVETTA_EDITOR_RESOURCE_DIR}/PartnerLogo.png")
add_custom_command(
    OUTPUT ${MORVETTA_DRAWN_RESOURCES}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${MORVETTA_EDITOR_RESOURCE_DIR}"
    COMMAND MorvettaEditorResourceGenerator "${MORVETTA_EDITOR_RESOURCE_DIR}"
    DEPENDS MorvettaEditorResourceGenerator
    COMMENT "Drawing the emblems and the partner logo")

# Debian's font packages (scripts/install-deps.sh): Noto Sans Condensed SemiBold for the
# body text, narrow enough for every caption to show whole at the layout's sizes, and
# Berenika for the title, both under the SIL Open Font License 1.1.
set(MORVETTA_BODY_FONT "/usr/share/fonts/truetype/noto/NotoSans-CondensedSemiBold.ttf")
set(MORVETTA_TITLE_FONT "/usr/share/fonts/truetype/klaudia-berenika/Berenika.ttf")
foreach(font "${MORVETTA_BODY_FONT}" "${MORVETTA_TITLE_FONT}")
    if(NOT EXISTS "${font}")
        message(FATAL_ERROR "Missing ${font}: run scripts/install-deps.sh")
    endif()
endforeach()

morvetta_add_binary_data(MorvettaEditorData
    HEADER_NAME EditorData.h
    NAMESPACE EditorData
    SOURCES "${MORVETTA_BODY_FONT}" "${MORVETTA_TITLE_FONT}" ${MORVETTA_DRAWN_RESOURCES})

target_link_libraries(Morvetta PRIVATE MorvettaEditorData)
