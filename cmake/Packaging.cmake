# The files the packages carry beside the binaries, written by the code itself, and where
# everything installs. scripts/package.sh stages `cmake --install` into the .deb and the
# tarball.

file(GLOB MORVETTA_DOCS_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/docs/*.cpp")
add_library(MorvettaDocsCore STATIC ${MORVETTA_DOCS_SOURCES})
morvetta_use_shared_code(MorvettaDocsCore)
target_link_libraries(MorvettaDocsCore PUBLIC MorvettaRenderCore)
morvetta_strict_warnings(${MORVETTA_DOCS_SOURCES})

add_executable(MorvettaDocs "${CMAKE_SOURCE_DIR}/tools/MorvettaDocs.cpp")
morvetta_use_shared_code(MorvettaDocs)
target_link_libraries(MorvettaDocs PRIVATE MorvettaDocsCore)
morvetta_strict_warnings("${CMAKE_SOURCE_DIR}/tools/MorvettaDocs.cpp")

# The manual with its generated parts, the renderer's manual page and the icons.
set(MORVETTA_PACKAGE_FILES_DIR "${CMAKE_BINARY_DIR}/package-files")
set(MORVETTA_MANUAL "${CMAKE_SOURCE_DIR}/docs/MANUAL.md")
set(MORVETTA_ICON_SIZES 48 64 128 256)
set(MORVETTA_PACKAGE_FILES "${MORVETTA_PACKAGE_FILES_DIR}/MANUAL.md" "${MORVETTA_PACKAGE_FILES_DIR}/morvetta-render.1")
foreach(size ${MORVETTA_ICON_SIZES})
    list(APPEND MORVETTA_PACKAGE_FILES "${MORVETTA_PACKAGE_FILES_DIR}/icons/hicolor/${size}x${size}/apps/morvetta.png")
endforeach()
add_custom_command(OUTPUT ${MORVETTA_PACKAGE_FILES}
    COMMAND MorvettaDocs "${MORVETTA_PACKAGE_FILES_DIR}" "${MORVETTA_MANUAL}" "${PROJECT_VERSION}" ${MORVETTA_ICON_SIZES}
    DEPENDS MorvettaDocs "${MORVETTA_MANUAL}"
    COMMENT "Writing the manual, the renderer's manual page and the icons"
    VERBATIM)
add_custom_target(MorvettaPackageFiles ALL DEPENDS ${MORVETTA_PACKAGE_FILES})

# The layout of Debian's plug-in packages: plug-ins in /usr/lib/{lv2,vst3,vst} (vst, not
# lxvst, is where Debian's other VST 2 packages put theirs), the programs in /usr/bin.
set(MORVETTA_READABLE OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(MORVETTA_RUNNABLE ${MORVETTA_READABLE} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
foreach(format LV2 VST3)
    string(TOLOWER ${format} folder)
    install(DIRECTORY "$<GENEX_EVAL:$<TARGET_PROPERTY:Morvetta_${format},JUCE_PLUGIN_ARTEFACT_FILE>>"
        DESTINATION lib/${folder}
        FILE_PERMISSIONS ${MORVETTA_READABLE}
        DIRECTORY_PERMISSIONS ${MORVETTA_RUNNABLE})
endforeach()
install(FILES "$<GENEX_EVAL:$<TARGET_PROPERTY:Morvetta_VST,JUCE_PLUGIN_ARTEFACT_FILE>>"
    DESTINATION lib/vst PERMISSIONS ${MORVETTA_READABLE})
install(PROGRAMS "$<TARGET_FILE:Morvetta_Standalone>" DESTINATION bin RENAME morvetta)
install(PROGRAMS "$<TARGET_FILE:MorvettaRender>" DESTINATION bin RENAME morvetta-render)

# AppStream wants the desktop entry named after the application's reverse-DNS ID, and its
# metainfo named after the entry.
set(MORVETTA_DESKTOP_ID "com.telkdsp.morvetta")
set(MORVETTA_METAINFO "${CMAKE_SOURCE_DIR}/packaging/${MORVETTA_DESKTOP_ID}.metainfo.xml")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/morvetta.desktop" DESTINATION share/applications
    RENAME "${MORVETTA_DESKTOP_ID}.desktop")
install(FILES "${MORVETTA_METAINFO}" DESTINATION share/metainfo)
install(DIRECTORY "${MORVETTA_PACKAGE_FILES_DIR}/icons" DESTINATION share)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/morvetta.1" "${MORVETTA_PACKAGE_FILES_DIR}/morvetta-render.1"
    DESTINATION share/man/man1)
install(FILES
        "${MORVETTA_PACKAGE_FILES_DIR}/MANUAL.md"
        "${CMAKE_SOURCE_DIR}/docs/editor-520x600.png"
        "${CMAKE_SOURCE_DIR}/packaging/copyright"
        "${CMAKE_SOURCE_DIR}/packaging/changelog"
    DESTINATION share/doc/morvetta)

# What scripts/package.sh reads from the build instead of typing it again.
file(WRITE "${CMAKE_BINARY_DIR}/package-files/package.env"
    "MORVETTA_VERSION=${PROJECT_VERSION}\n"
    "MORVETTA_MACHINE=${CMAKE_SYSTEM_PROCESSOR}\n"
    "MORVETTA_HOMEPAGE=${MORVETTA_WEBSITE}\n")

if(MORVETTA_BUILD_TESTS)
    add_test(NAME Docs.ManualMatchesTheCode
        COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check-manual.sh" "${MORVETTA_MANUAL}" "${MORVETTA_PACKAGE_FILES_DIR}/MANUAL.md")
    file(GLOB MORVETTA_DOCUMENTS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/docs/*.md")
    add_test(NAME Docs.LinksLeadSomewhere
        COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check-doc-links.sh" "${CMAKE_SOURCE_DIR}/README.md" ${MORVETTA_DOCUMENTS})
    add_test(NAME Docs.DevelopingListsEveryScript
        COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check-scripts-listed.sh" "${CMAKE_SOURCE_DIR}/docs/DEVELOPING.md" "${CMAKE_SOURCE_DIR}/scripts")
    add_test(NAME Docs.ManualPagesFormatCleanly
        COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check-man-pages.sh"
                "${CMAKE_SOURCE_DIR}/packaging/morvetta.1" "${MORVETTA_PACKAGE_FILES_DIR}/morvetta-render.1")
    add_test(NAME Packaging.CopyrightNamesEveryFont
        COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check-copyright-fonts.sh"
                "${CMAKE_SOURCE_DIR}/packaging/copyright" "${MORVETTA_BODY_FONT}" "${MORVETTA_TITLE_FONT}")
    # The components that the packaged binaries compile in, from the build's own records.
    add_test(NAME Packaging.CopyrightNamesEveryCompiledComponent
        COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check-copyright-components.sh"
                "${CMAKE_SOURCE_DIR}/packaging/copyright" "${CMAKE_BINARY_DIR}" "${JUCE_MODULES_DIR}"
                "${MORVETTA_FST_INCLUDE_DIR}/pluginterfaces/fst"
                Morvetta_VST3 Morvetta_LV2 Morvetta_VST Morvetta_Standalone MorvettaRender)
    add_test(NAME Packaging.MetainfoIsValidAndCurrent
        COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/check-metainfo.sh"
                "${MORVETTA_METAINFO}" "${CMAKE_SOURCE_DIR}/packaging/changelog" "${MORVETTA_DESKTOP_ID}")
    add_test(NAME Packaging.TarballInstallScripts
        COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/install-scripts-test.sh" "${CMAKE_SOURCE_DIR}/packaging/tarball")
    add_test(NAME Packaging.VerifyFailsOnChangedFiles
        COMMAND "${CMAKE_SOURCE_DIR}/tests/packaging/verify-package-test.sh" "${CMAKE_SOURCE_DIR}/scripts/verify-package.sh")
    get_property(tests DIRECTORY PROPERTY TESTS)
    list(FILTER tests INCLUDE REGEX "^(Docs|Packaging)\\.")
    set_tests_properties(${tests} PROPERTIES LABELS packaging)
endif()
