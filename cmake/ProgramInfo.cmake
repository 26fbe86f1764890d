# The configured header that gives --version the project's version and
# --help where the sample data lie.
include(GNUInstallDirs)
set(VEXALINE_SAMPLE_DATA_DIR "${CMAKE_INSTALL_FULL_DATADIR}/vexaline")
# The program finds its sample data relative to where it runs from, so an
# install into another prefix and a build both name the right directory.
file(RELATIVE_PATH VEXALINE_INSTALLED_SAMPLE_DATA ${CMAKE_INSTALL_FULL_BINDIR}
  ${VEXALINE_SAMPLE_DATA_DIR})
file(RELATIVE_PATH VEXALINE_BUILD_SAMPLE_DATA ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/data)
configure_file(${CMAKE_CURRENT_LIST_DIR}/program_version.h.in
  ${CMAKE_BINARY_DIR}/generated/program_version.h @ONLY)
target_include_directories(vexaline_program PRIVATE ${CMAKE_BINARY_DIR}/generated)
