# The configured header that gives --version the project's version and
# --help the directory of the installed sample data.
include(GNUInstallDirs)
set(VEXALINE_SAMPLE_DATA_DIR "${CMAKE_INSTALL_FULL_DATADIR}/vexaline")
configure_file(${CMAKE_CURRENT_LIST_DIR}/program_version.h.in
  ${CMAKE_BINARY_DIR}/generated/program_version.h @ONLY)
target_include_directories(vexaline_program PRIVATE ${CMAKE_BINARY_DIR}/generated)
