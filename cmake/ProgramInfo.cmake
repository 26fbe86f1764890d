# The configured header that gives --version the project's version, and where
# each program's sample data lie, fixed here when it is built (never found by
# looking about at run time): the build tree's program names data/ of the
# source tree; the installed program the sample directory of the install
# (VEXALINE_INSTALL_SAMPLEDIR, the very directory the install rule uses),
# relative to its own directory so that an install into another prefix
# names the right one, and as configured when it cannot tell where it is.
cmake_path(ABSOLUTE_PATH VEXALINE_INSTALL_SAMPLEDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
  OUTPUT_VARIABLE VEXALINE_SAMPLE_DATA_DIR)
file(RELATIVE_PATH VEXALINE_INSTALLED_SAMPLE_DATA ${CMAKE_INSTALL_FULL_BINDIR}
  ${VEXALINE_SAMPLE_DATA_DIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/program_version.h.in
  ${CMAKE_BINARY_DIR}/generated/program_version.h @ONLY)
foreach(target vexaline_program vexaline vexaline_installed)
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
endforeach()

target_compile_definitions(vexaline PRIVATE
  VEXALINE_SAMPLE_DATA_PLACE="${PROJECT_SOURCE_DIR}/data")
target_compile_definitions(vexaline_installed PRIVATE
  VEXALINE_SAMPLE_DATA_PLACE="${VEXALINE_INSTALLED_SAMPLE_DATA}")
