# Run by cpack once it has made the Debian package (CPACK_POST_BUILD_SCRIPTS):
# writes into the package's control file the field Static-Built-Using, the
# source package and version of each static archive linked into the program
# (CPACK_VEXALINE_STATIC_ARCHIVES), as dpkg knows them. CPack itself writes
# only the fields it knows. An archive that no package holds stops the
# packaging: the field would not tell the whole story.
if(NOT CPACK_VEXALINE_STATIC_ARCHIVES)
  return()
endif()

set(sources "")
foreach(archive IN LISTS CPACK_VEXALINE_STATIC_ARCHIVES)
  file(REAL_PATH ${archive} archive)
  execute_process(COMMAND dpkg-query -S ${archive}
    OUTPUT_VARIABLE owner RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "no installed package holds ${archive}, which the program links in")
  endif()
  # "libc6-dev:amd64: /usr/lib/x86_64-linux-gnu/libc.a"
  string(REGEX REPLACE "[:,].*" "" package "${owner}")
  execute_process(COMMAND dpkg-query -W [=[-f=${source:Package} (= ${source:Version})]=] ${package}
    OUTPUT_VARIABLE source COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND sources "${source}")
endforeach()
list(REMOVE_DUPLICATES sources)
list(SORT sources)
list(JOIN sources ", " field)

foreach(package_file IN LISTS CPACK_PACKAGE_FILES)
  set(tree ${package_file}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${package_file} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${tree}/DEBIAN/control control)
  # Before the description, whose text runs to the end.
  string(REPLACE "\nDescription:" "\nStatic-Built-Using: ${field}\nDescription:" control "${control}")
  file(WRITE ${tree}/DEBIAN/control "${control}")
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${package_file}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
  message(STATUS "${package_file}: Static-Built-Using: ${field}")
endforeach()
