# Installing the native program as a display mode of the X screen-saver host, and its
# Debian package (cpack -G DEB, or the package target):
#   <prefix>/libexec/xscreensaver/quibel             the program
#   <prefix>/share/xscreensaver/config/quibel.xml    the host's settings page for it
# The package installs into /usr, where the host looks for both. The settings page is
# the one the build writes (QUIBEL_HOST_CONFIG, CMakeLists.txt).

include(GNUInstallDirs)

set(QUIBEL_HOST_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
set(QUIBEL_HOST_CONFIG_DIR ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)

install(TARGETS quibel RUNTIME DESTINATION ${QUIBEL_HOST_PROGRAM_DIR})
install(FILES ${QUIBEL_HOST_CONFIG} DESTINATION ${QUIBEL_HOST_CONFIG_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quibel)
set(CPACK_PACKAGE_VENDOR ${QUIBEL_MAKER_NAME})
set(CPACK_PACKAGE_CONTACT ${QUIBEL_MAKER_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quibel Configuration Screen Saver")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A display mode for XScreenSaver: a cube turning through 36 pre-drawn frames and\n"
    "drifting over a black screen, drawn through a 256-colour palette. It runs on\n"
    "8-bit palette displays and true-colour ones alike.")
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
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6, libx11-6, libxext6")
endif()

include(CPack)
