# The project's lessons as lesson files, packed at build time, installed under
# share/lesson-player/lessons with a menu entry each, and the file type that
# lets a double click on any lesson file start the player on it.
set(LESSON_INSTALLED_LESSONS ohm8 power7)
set(LESSON_INSTALLED_FILES)
set(LESSON_AUTHOR_LESSON_FOLDERS)
foreach(lesson IN LISTS LESSON_INSTALLED_LESSONS)
    set(source "${CMAKE_CURRENT_SOURCE_DIR}/lessons/${lesson}")
    set(packed "${CMAKE_BINARY_DIR}/lessons/${lesson}.lesson")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${source}/*")
    add_custom_command(OUTPUT "${packed}"
        COMMAND lesson-pack --strict "${source}" "${packed}"
        DEPENDS lesson-pack ${sources}
        COMMENT "Packing the lesson file ${lesson}.lesson"
        VERBATIM)
    list(APPEND LESSON_INSTALLED_FILES "${packed}")
    list(APPEND LESSON_AUTHOR_LESSON_FOLDERS "${source}")

    # The menu entry is named after the lesson's topic, the first line of its plan.
    file(STRINGS "${source}/plan.txt" topic LIMIT_COUNT 1 ENCODING UTF-8)
    set(LESSON_ENTRY_NAME "Електронен урок: ${topic}")
    # The lesson's path is known only when the files are installed (the
    # package installs under /usr whatever the build's own prefix).
    set(LESSON_ENTRY_FILE "@LESSON_INSTALL_PREFIX@/${CMAKE_INSTALL_DATADIR}/lesson-player/lessons/${lesson}.lesson")
    configure_file(packaging/lesson-entry.desktop.in "${CMAKE_BINARY_DIR}/packaging/lesson-player-${lesson}.desktop.in" @ONLY)
    install(CODE "
        file(READ \"${CMAKE_BINARY_DIR}/packaging/lesson-player-${lesson}.desktop.in\" entry)
        string(REPLACE \"@LESSON_INSTALL_PREFIX@\" \"\${CMAKE_INSTALL_PREFIX}\" entry \"\${entry}\")
        set(target \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/lesson-player-${lesson}.desktop\")
        message(STATUS \"Installing: \${target}\")
        file(WRITE \"\${target}\" \"\${entry}\")
        file(CHMOD \"\${target}\" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    ")
endforeach()
add_custom_target(lesson_files ALL DEPENDS ${LESSON_INSTALLED_FILES})
install(FILES ${LESSON_INSTALLED_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/lesson-player/lessons)
# What an author with only the package copies and reads: the guide, the
# lesson format and the project's lessons as folders to start from.
install(DIRECTORY ${LESSON_AUTHOR_LESSON_FOLDERS} DESTINATION ${CMAKE_INSTALL_DATADIR}/lesson-player/author/lessons
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES docs/ръководство-за-автора.md docs/lesson-format.md docs/example-picture.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lesson-player/author)
install(FILES packaging/lesson-player-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME lesson-player.xml)
add_dependencies(deb lesson_files)
