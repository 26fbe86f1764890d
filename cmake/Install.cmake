# What `cmake --install` puts where: the program in bin/ (its rule stands with
# the executable), the sample data files in share/vexaline/ and the manual
# page in share/man/man1/. A check installs into a scratch prefix and looks
# at the result.
include(GNUInstallDirs)

install(FILES ${CMAKE_SOURCE_DIR}/data/LETTERS ${CMAKE_SOURCE_DIR}/data/FROM_WHO
  DESTINATION ${CMAKE_INSTALL_DATADIR}/vexaline)

install(FILES ${CMAKE_SOURCE_DIR}/doc/vexaline.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(VEXALINE_TESTS)
  add_subdirectory(tests/install)
endif()
