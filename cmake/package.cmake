# Installation (cmake --install, and the staging of the package) and the Debian
# package that CPack builds from it (scripts/package).
include(GNUInstallDirs)

# The manual page carries the project's version.
configure_file(${CMAKE_SOURCE_DIR}/doc/canopex.1.in ${CMAKE_BINARY_DIR}/canopex.1 @ONLY)

install(TARGETS canopex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/canopex.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
