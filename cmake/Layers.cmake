# One static library per layer of src/, each built from every .cpp in its
# directory and the subdirectories below it (a new file is picked up without
# touching CMake) and linked only to the layers below it.
#
# The build refuses an arrow pointing up three ways:
# - A layer sees only the headers of itself and of the layers it links: each
#   one's headers are exposed through a tree of its own in the build tree
#   (build/layers/<layer>/<dir>/x.h, links to src/<dir>/x.h), so that
#   #include "workflow/x.h" in a widget finds no such file and fails there.
# - The compiler looks for a quoted include beside the including file before
#   it looks in those trees, and a relative path ("../workflow/x.h") reaches
#   anything. So every quoted include is checked before the layer is compiled
#   (cmake/CheckIncludes.cmake): it must name its header by the path from
#   src/, without "." or "..", and where a file of that path lies beside the
#   including file as well, it must be the one the layer's trees give.
# - A call declared by hand instead fails to link: each layer is also linked
#   whole, with nothing but the layers below it, into a small program that
#   does nothing (vexaline_LAYER_layer_check).
# tests/layers plants each kind in a scratch copy and sees the build fail.
#
# The fuzz build (tests/fuzz) makes the same layers with its own compile
# options: VEXALINE_LAYER_PREFIX names its libraries (vexaline_ by default),
# VEXALINE_LAYER_OPTIONS are compiled into them, and VEXALINE_LAYER_LINK_CHECK
# OFF leaves out the linking programs.
set(VEXALINE_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/../src)
cmake_path(NORMAL_PATH VEXALINE_SOURCE_ROOT)
string(REGEX REPLACE "/$" "" VEXALINE_SOURCE_ROOT ${VEXALINE_SOURCE_ROOT})
set(VEXALINE_INCLUDE_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)
set(VEXALINE_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)
if(NOT DEFINED VEXALINE_LAYER_PREFIX)
  set(VEXALINE_LAYER_PREFIX vexaline_)
endif()
if(NOT DEFINED VEXALINE_LAYER_LINK_CHECK)
  set(VEXALINE_LAYER_LINK_CHECK ON)
endif()
file(CONFIGURE OUTPUT ${VEXALINE_LAYER_ROOT}/layer_check_main.cpp
  CONTENT "// Links one layer whole; see cmake/Layers.cmake.\nint main() { return 0; }\n")

# vexaline_layer(NAME DIRECTORY dir [BELOW layer...] [LIBRARIES other...]
#                [EXCLUDE file...] [FLAT])
# builds the library ${VEXALINE_LAYER_PREFIX}NAME from src/dir/**.cpp (FLAT:
# src/dir/*.cpp alone, as for the top of src/); its headers src/dir/**.h are
# included as "dir/sub/x.h" ("x.h" for the top of src/, DIRECTORY .).
function(vexaline_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "FLAT" "DIRECTORY" "BELOW;LIBRARIES;EXCLUDE")
  set(library ${VEXALINE_LAYER_PREFIX}${name})
  cmake_path(SET source_dir NORMALIZE ${VEXALINE_SOURCE_ROOT}/${LAYER_DIRECTORY})
  string(REGEX REPLACE "/$" "" source_dir ${source_dir})
  if(LAYER_FLAT)
    file(GLOB sources CONFIGURE_DEPENDS ${source_dir}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${source_dir}/*.h)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_dir}/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${source_dir}/*.h)
  endif()
  foreach(excluded IN LISTS LAYER_EXCLUDE)
    list(REMOVE_ITEM sources ${source_dir}/${excluded})
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "the layer ${name} has no source files in ${source_dir}")
  endif()

  # The layer's own include tree, and those it sees through the layers below.
  set(include_root ${VEXALINE_LAYER_ROOT}/${library})
  file(REMOVE_RECURSE ${include_root})
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH relative ${VEXALINE_SOURCE_ROOT} ${header})
    get_filename_component(relative_dir ${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${include_root}/${relative_dir})
    file(CREATE_LINK ${header} ${include_root}/${relative} SYMBOLIC)
  endforeach()
  set(seen_roots ${include_root})
  foreach(below IN LISTS LAYER_BELOW)
    get_property(below_roots GLOBAL PROPERTY VEXALINE_LAYER_ROOTS_${below})
    list(APPEND seen_roots ${below_roots})
  endforeach()
  list(REMOVE_DUPLICATES seen_roots)
  set_property(GLOBAL PROPERTY VEXALINE_LAYER_ROOTS_${name} ${seen_roots})

  # The include check, run again whenever a file of the layer changes.
  set(checked ${sources} ${headers})
  string(REPLACE ";" "\n" checked_lines "${checked}")
  string(REPLACE ";" "\n" root_lines "${seen_roots}")
  file(CONFIGURE OUTPUT ${VEXALINE_LAYER_ROOT}/${library}.files CONTENT "${checked_lines}\n")
  file(CONFIGURE OUTPUT ${VEXALINE_LAYER_ROOT}/${library}.roots CONTENT "${root_lines}\n")
  set(stamp ${VEXALINE_LAYER_ROOT}/${library}.includes-checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${name} -DSOURCE_ROOT=${VEXALINE_SOURCE_ROOT}
      -DFILES=${VEXALINE_LAYER_ROOT}/${library}.files
      -DROOTS=${VEXALINE_LAYER_ROOT}/${library}.roots -DSTAMP=${stamp}
      -P ${VEXALINE_INCLUDE_CHECK}
    DEPENDS ${checked} ${VEXALINE_INCLUDE_CHECK} ${VEXALINE_LAYER_ROOT}/${library}.files
      ${VEXALINE_LAYER_ROOT}/${library}.roots
    COMMENT "Checking the includes of the layer ${name}"
    VERBATIM)
  add_custom_target(${library}_includes DEPENDS ${stamp})

  add_library(${library} STATIC ${sources})
  add_dependencies(${library} ${library}_includes)
  target_include_directories(${library} PUBLIC ${include_root})
  list(TRANSFORM LAYER_BELOW PREPEND ${VEXALINE_LAYER_PREFIX})
  target_link_libraries(${library} PUBLIC ${LAYER_BELOW} ${LAYER_LIBRARIES})
  target_compile_options(${library} PRIVATE ${VEXALINE_LAYER_OPTIONS})
  vexaline_warnings(${library})

  if(VEXALINE_LAYER_LINK_CHECK)
    add_executable(${library}_layer_check ${VEXALINE_LAYER_ROOT}/layer_check_main.cpp)
    target_link_libraries(${library}_layer_check PRIVATE
      "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
    set_target_properties(${library}_layer_check PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${VEXALINE_LAYER_ROOT})
  endif()
endfunction()

# The layers below the program, each above the ones it names. Everything but
# the terminal is plain C++ tested on the model screen; only src/terminal
# talks to a real terminal.
macro(vexaline_layers)
  vexaline_layer(platform DIRECTORY platform LIBRARIES vexaline_utf8proc)
  vexaline_layer(terminal DIRECTORY terminal BELOW platform LIBRARIES vexaline_unibilium)
  vexaline_layer(widgets DIRECTORY widgets BELOW platform)
  vexaline_layer(selection DIRECTORY selection BELOW widgets platform)
  vexaline_layer(workflow DIRECTORY workflow BELOW selection widgets platform)
endmacro()
