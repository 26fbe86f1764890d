# The Debian package (`make package`, or cpack in a build tree): the same files
# as `cmake --install`, under /usr, named vexaline_VERSION_ARCH.deb.
#
# What it needs of other packages, the way it is linked: Depends from
# dpkg-shlibdeps for the shared libraries the program loads (none for the
# static program of the release options, VEXALINE_STATIC_RUNTIME; with
# VEXALINE_SHARED_LIBRARIES also utf8proc's and unibilium's), and
# Static-Built-Using for the source packages of the static archives linked into
# it (cmake/StaticBuiltUsing.cmake adds that field once cpack is done), so that
# a fix in one of them is known to need a new build of this package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexaline)
set(CPACK_PACKAGE_VENDOR "The Vexaline developers")
# The maintainer named in the package; the changelog and the copyright file
# in packaging/ name the same.
set(VEXALINE_PACKAGE_CONTACT "The Vexaline developers <vexaline@vexaline.invalid>"
  CACHE STRING "The maintainer of the Debian package: a name and a mail address")
set(CPACK_PACKAGE_CONTACT ${VEXALINE_PACKAGE_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write a letter of complaint, screen by screen")
set(CPACK_PACKAGE_DESCRIPTION
  "Vexaline is a full-screen terminal program that leads you through writing a
letter of complaint to a company: the destination, a form letter or your own,
the date, the sender and the company, an attention line and four guided
paragraphs. It delivers the letter as plain text to a file, to the screen or
to the printer. Sample data files are in
${CPACK_PACKAGING_INSTALL_PREFIX}/${VEXALINE_INSTALL_SAMPLEDIR}.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups-client)

# The static archives in the program: utf8proc's and unibilium's unless they
# are shared; the C and C++ runtimes' in the static program.
set(CPACK_VEXALINE_STATIC_ARCHIVES "")
if(NOT VEXALINE_SHARED_LIBRARIES)
  list(APPEND CPACK_VEXALINE_STATIC_ARCHIVES
    ${vexaline_utf8proc_STATIC_LIBRARY} ${vexaline_unibilium_STATIC_LIBRARY})
endif()
if(VEXALINE_STATIC_RUNTIME)
  foreach(runtime libc.a libstdc++.a libgcc.a libgcc_eh.a)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
      OUTPUT_VARIABLE archive OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND CPACK_VEXALINE_STATIC_ARCHIVES ${archive})
  endforeach()
endif()
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StaticBuiltUsing.cmake)
# lintian's notes on a program linked so (packaging/lintian-overrides says why).
if(CPACK_VEXALINE_STATIC_ARCHIVES)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vexaline)
endif()
include(CPack)
