# Installation (cmake --install, and the staging of the package) and the Debian
# package that CPack builds from it (scripts/package).
include(GNUInstallDirs)

# The manual page carries the project's version.
configure_file(${CMAKE_SOURCE_DIR}/doc/canopex.1.in ${CMAKE_BINARY_DIR}/canopex.1 @ONLY)

install(TARGETS canopex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/canopex.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME canopex)
set(CPACK_PACKAGE_VENDOR "The CANOPEX developers")
set(CPACK_PACKAGE_CONTACT "The CANOPEX developers <canopex@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cutting patterns for the parachute of a stuffed toy")
# The long description as Debian shows it: lines of at most 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "CANOPEX sizes a hemispherical parachute for a stuffed toy and prints the\n"
       "cutting pattern of one gore. Given the weight of the toy, it shows the\n"
       "canopy diameter for a slow, a medium and a fast descent; given the diameter\n"
       "chosen, the number of gores and a point spacing, it prints the shroud-line\n"
       "lengths, the weight carried at each rate and the outline of the gore, to a\n"
       "printer, a file or a print spooler, and to the screen when the printer\n"
       "fails.\n"
       "\n"
       "It runs in a terminal as a text console of 25 by 80 characters and computes\n"
       "in 80-bit arithmetic, so that every digit it prints is the same on every\n"
       "machine. It can also write a full-scale cutting template of the gore, with\n"
       "seam allowances and vent, as PDF, SVG or DXF.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: the shared libraries the program really links, as dpkg-shlibdeps
# finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
set(CPACK_CANOPEX_CHANGELOG ${CMAKE_BINARY_DIR}/changelog)
set(CPACK_CANOPEX_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/debian_layout.cmake)

include(CPack)
