# What `cmake --install` puts where, every directory from GNUInstallDirs (the
# defaults below): the program built for installing in bin/, the sample data
# files in share/vexaline/, the manual page compressed in share/man/man1/, and
# the copyright file and the changelog in share/doc/vexaline/, as a Debian
# package holds them. A check installs into a scratch prefix and looks at the
# result.
install(TARGETS vexaline_installed RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/LETTERS ${CMAKE_SOURCE_DIR}/data/FROM_WHO
  DESTINATION ${VEXALINE_INSTALL_SAMPLEDIR})

# gzip -9n: the best compression, and no name or time stamp in the file, so
# the same page always gives the same bytes.
set(VEXALINE_COMPRESSED_DOCS "")
foreach(document doc/vexaline.1 packaging/changelog)
  get_filename_component(document_name ${document} NAME)
  set(copy ${CMAKE_BINARY_DIR}/doc/${document_name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${document} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${CMAKE_SOURCE_DIR}/${document}
    COMMENT "Compressing ${document}" VERBATIM)
  list(APPEND VEXALINE_COMPRESSED_DOCS ${copy}.gz)
endforeach()
add_custom_target(vexaline_compressed_docs ALL DEPENDS ${VEXALINE_COMPRESSED_DOCS})

install(FILES ${CMAKE_BINARY_DIR}/doc/vexaline.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(VEXALINE_TESTS)
  add_subdirectory(tests/install)
endif()
