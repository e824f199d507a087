# Installation (cmake --install build --prefix DIR) and the Debian package
# (cmake --build build --target deb, or scripts/build-deb.sh).
include(GNUInstallDirs)

install(TARGETS lesson-player lesson-setup lesson-pack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/lesson-player.desktop packaging/lesson-setup.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/lesson-player.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/man/lesson-player.1 packaging/man/lesson-setup.1 packaging/man/lesson-pack.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lesson-player)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Електронен урок")
set(CPACK_PACKAGE_CONTACT "Електронен урок <lesson-player@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom lesson player (Електронен урок)")
set(CPACK_PACKAGE_DESCRIPTION "One complete school lesson in one program: a topic and a plan read
under time limits, teacher material, a dictionary of terms and timed tasks
with a hint and the author's solution. Bulgarian user interface. Includes
lesson-setup, the teacher's tool for the configuration file, and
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

add_custom_target(deb
    COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB --config "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    DEPENDS lesson-player lesson-setup lesson-pack
    COMMENT "Building the Debian package"
    USES_TERMINAL)
