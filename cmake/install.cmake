# Installing Quillmoor like any Linux game (GNUInstallDirs):
#   bin/quillmoor                                the game
#   share/quillmoor/                             its content, without the art and sound sources
#   share/applications/<id>.desktop              the desktop entry
#   share/icons/hicolor/{48x48,128x128,256x256,scalable}/apps/<id>.{png,svg}
#   share/metainfo/<id>.metainfo.xml             the AppStream entry for software centres
#   share/man/man6/quillmoor.6                   the manual page
# The headless runner and the other tools stay in the build tree.
include(GNUInstallDirs)

set(QUILLMOOR_APP_ID org.example.quillmoor)
set(QUILLMOOR_INSTALL_CONTENT "${CMAKE_INSTALL_DATADIR}/quillmoor")

# The game finds its installed content relative to its own folder, so that the installed
# tree can live under any prefix (and be staged with DESTDIR).
file(RELATIVE_PATH QUILLMOOR_CONTENT_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/quillmoor")
target_compile_definitions(quillmoor PRIVATE QUILLMOOR_INSTALLED_CONTENT="${QUILLMOOR_CONTENT_FROM_BIN}")

install(TARGETS quillmoor RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

include(cmake/content_files.cmake)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/content/" DESTINATION "${QUILLMOOR_INSTALL_CONTENT}"
  ${QUILLMOOR_CONTENT_FILES})

install(FILES "${CMAKE_SOURCE_DIR}/dist/${QUILLMOOR_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/dist/${QUILLMOOR_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size 48 128 256)
  install(FILES "${CMAKE_SOURCE_DIR}/dist/icons/${size}/${QUILLMOOR_APP_ID}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${CMAKE_SOURCE_DIR}/content/sprites/src/icon/00.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "${QUILLMOOR_APP_ID}.svg")

# The install test: installs into a temporary prefix, plays the installed game from / on a
# virtual display and validates the desktop entry and the AppStream entry.
if(QUILLMOOR_TESTS)
  add_test(NAME InstallSmoke
    COMMAND "${CMAKE_SOURCE_DIR}/tests/install/install_smoke.sh" "${CMAKE_BINARY_DIR}"
            "${QUILLMOOR_APP_ID}" "${PROJECT_VERSION}" "${QUILLMOOR_CONTENT_DIR}")
  set_tests_properties(InstallSmoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 LABELS window RESOURCE_LOCK x_display)
endif()

# The manual page.
install(FILES "${CMAKE_SOURCE_DIR}/dist/quillmoor.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# The licence, beside the other documentation.
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" "${CMAKE_SOURCE_DIR}/README.md"
  DESTINATION "${CMAKE_INSTALL_DOCDIR}")
