# The Debian package (`make package`, or cpack in a build tree): the same files
# as `cmake --install`, under /usr, named vexaline_VERSION_ARCH.deb. Its
# dependencies come from dpkg-shlibdeps: none for the static program of the
# release options (VEXALINE_STATIC_RUNTIME), else libc, libstdc++ and libgcc.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexaline)
set(CPACK_PACKAGE_VENDOR "The Vexaline developers")
# The maintainer named in the package; the changelog and the copyright file
# in packaging/ name the same.
set(VEXALINE_PACKAGE_CONTACT "The Vexaline developers <vexaline@vexaline.invalid>"
  CACHE STRING "The maintainer of the Debian package: a name and a mail address")
set(CPACK_PACKAGE_CONTACT ${VEXALINE_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write a letter of complaint, screen by screen")
set(CPACK_PACKAGE_DESCRIPTION
  "Vexaline is a full-screen terminal program that leads you through writing a
letter of complaint to a company: the destination, a form letter or your own,
the date, the sender and the company, an attention line and four guided
paragraphs. It delivers the letter as plain text to a file, to the screen or
to the printer. Sample data files are in /usr/share/vexaline.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups-client)
include(CPack)
