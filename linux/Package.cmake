# Installing the native program as a display mode of the X screen-saver host, and its
# Debian package (cpack -G DEB, or the package target):
#   <prefix>/libexec/xscreensaver/quibel                   the program
#   <prefix>/share/xscreensaver/config/quibel.xml          the host's settings page for it
#   <prefix>/share/applications/screensavers/quibel.desktop  its entry for the desktops'
#                                                          screen-saver settings
#   <prefix>/share/man/man6/quibel.6x.gz                   its manual page
#   <prefix>/share/doc/quibel/copyright, changelog.gz      as Debian wants them
# The package installs into /usr, where the host looks for the first two. The settings
# page and the manual page are the ones the build writes (CMakeLists.txt).

include(GNUInstallDirs)

set(QUIBEL_HOST_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
set(QUIBEL_HOST_CONFIG_DIR ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)

set(QUIBEL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quibel)
# The maintainer the package and its changelog name.
set(QUIBEL_MAINTAINER "${QUIBEL_MAKER_NAME} <quibel@example.com>")

install(TARGETS quibel RUNTIME DESTINATION ${QUIBEL_HOST_PROGRAM_DIR})
# A stripping install (the package's) also drops the sections Debian strips.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUIBEL_HOST_PROGRAM_DIR}/quibel\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")
install(FILES ${QUIBEL_HOST_CONFIG} DESTINATION ${QUIBEL_HOST_CONFIG_DIR})
install(FILES ${QUIBEL_MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The desktop entry runs the program by its full path, so it is written when the prefix
# is known: at install time.
set(desktop_entry ${CMAKE_CURRENT_BINARY_DIR}/quibel.desktop)
install(CODE "
    set(QUIBEL_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${QUIBEL_HOST_PROGRAM_DIR}/quibel\")
    set(QUIBEL_MAKER_NAME \"${QUIBEL_MAKER_NAME}\")
    configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/quibel.desktop.in\" \"${desktop_entry}\" @ONLY)")
install(FILES ${desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers)

# The copyright file, and the changelog dated when the build is configured (or at
# SOURCE_DATE_EPOCH), compressed as Debian wants it.
configure_file(copyright.in copyright @ONLY)
string(TIMESTAMP QUIBEL_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(changelog.in changelog @ONLY)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND gzip -9nkf ${CMAKE_CURRENT_BINARY_DIR}/changelog
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog
    COMMENT "Compressing the changelog"
    VERBATIM)
add_custom_target(quibel_changelog ALL DEPENDS ${changelog})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${changelog} DESTINATION ${QUIBEL_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quibel)
set(CPACK_PACKAGE_VENDOR ${QUIBEL_MAKER_NAME})
set(CPACK_PACKAGE_CONTACT ${QUIBEL_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The summary may not begin with the package's name.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cube turning and drifting over a black screen, for XScreenSaver")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "The Quibel Configuration Screen Saver as a display mode for XScreenSaver:\n"
    "a cube turning through 36 pre-drawn frames and drifting over a black\n"
    "screen, drawn through a 256-colour palette. It runs on 8-bit palette\n"
    "displays and true-colour ones alike.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories the package makes are rwxr-xr-x whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xscreensaver)
# The libraries the program links, with their versions as dpkg-shlibdeps (dpkg-dev) reads
# them from the program; without it, the same packages unversioned.
find_program(QUIBEL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUIBEL_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libc6, libgcc-s1, libstdc++6, libx11-6, libx11-xcb1, libxcb1, libxcb-shm0, libxext6")
endif()

include(CPack)
