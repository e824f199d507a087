# Installation (cmake --install build --prefix DIR) and the Debian package
# (cmake --build build --target deb, or scripts/build-deb.sh).
include(GNUInstallDirs)

install(TARGETS lesson-player lesson-setup lesson-pack lesson-collect RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/lesson-player.desktop packaging/lesson-setup.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/lesson-player.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Manual pages and the changelog are installed compressed, as Debian keeps
# them (gzip -n: no name or time stamp, so a rebuild gives the same bytes).
set(LESSON_COMPRESSED)
foreach(source IN ITEMS man/lesson-player.1 man/lesson-setup.1 man/lesson-pack.1 man/lesson-collect.1 changelog)
    set(compressed "${CMAKE_BINARY_DIR}/packaging/${source}.gz")
    add_custom_command(OUTPUT "${compressed}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/packaging/man"
        COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh "${CMAKE_CURRENT_SOURCE_DIR}/packaging/${source}" "${compressed}"
        DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/packaging/${source}"
        VERBATIM)
    list(APPEND LESSON_COMPRESSED "${compressed}")
endforeach()
add_custom_target(lesson_compressed_docs ALL DEPENDS ${LESSON_COMPRESSED})
install(FILES "${CMAKE_BINARY_DIR}/packaging/man/lesson-player.1.gz" "${CMAKE_BINARY_DIR}/packaging/man/lesson-setup.1.gz"
              "${CMAKE_BINARY_DIR}/packaging/man/lesson-pack.1.gz" "${CMAKE_BINARY_DIR}/packaging/man/lesson-collect.1.gz"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${CMAKE_BINARY_DIR}/packaging/changelog.gz" packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/lesson-player)
install(FILES docs/ръководство-за-учителя.md docs/setup-window.png docs/setup-window-tasks.png docs/setup-window-reading.png DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/lesson-player)
install(FILES docs/student-dialog.png DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/lesson-player)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lesson-player)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Електронен урок")
# Debian wants a maintainer who can be written to; the address is the
# project's until the packager sets their own.
set(LESSON_PACKAGE_MAINTAINER "Електронен урок <lesson-player@example.org>" CACHE STRING
    "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${LESSON_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom lesson player (Електронен урок)")
set(CPACK_PACKAGE_DESCRIPTION "One complete school lesson in one program: a topic and a plan read
under time limits, teacher material, a dictionary of terms and timed tasks
with a hint and the author's solution. Bulgarian user interface. Includes
lesson-setup, the teacher's tool for the configuration file,
lesson-collect, which gathers a class's answers into one table, and
lesson-pack, which checks a lesson folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# Debian 12's Qt 6 libraries (the X platform plugin and the SVG image and icon
# plugins come with libqt6gui6 and libqt6svg6); the design fonts and a proper
# sans-serif font for the menus; Qt's Bulgarian texts for Yes/No/OK.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6svg6 (>= 6.4), fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The package holds a file with a Cyrillic name (the teacher's guide), which
# cpack's archiver stores only under a UTF-8 locale; a fresh Debian's console
# and a new user's login have none (POSIX), so cpack gets C.UTF-8.
add_custom_target(deb
    COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8
            "${CMAKE_CPACK_COMMAND}" -G DEB --config "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    DEPENDS lesson-player lesson-setup lesson-pack lesson-collect lesson_compressed_docs
    COMMENT "Building the Debian package"
    USES_TERMINAL)
