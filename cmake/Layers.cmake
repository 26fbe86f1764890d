# One static library per layer of src/, each built from every .cpp in its
# directory (a new file is picked up without touching CMake) and linked only
# to the layers below it.
#
# A layer sees only the headers of itself and of the layers it links: each
# one's headers are exposed through a directory of its own in the build tree
# (build/layers/<layer>/<dir>/x.h, links to src/<dir>/x.h), so that
# #include "workflow/x.h" in a widget finds no such file and the build fails
# there instead of an arrow pointing up. A call declared by hand instead
# fails to link: each layer is also linked whole, with nothing but the layers
# below it, into a small program that does nothing (vexaline_LAYER_layer_check).
set(VEXALINE_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)
file(CONFIGURE OUTPUT ${VEXALINE_LAYER_ROOT}/layer_check_main.cpp
  CONTENT "// Links one layer whole; see cmake/Layers.cmake.\nint main() { return 0; }\n")

# vexaline_layer(NAME DIRECTORY dir [BELOW layer...] [LIBRARIES other...]
#                [EXCLUDE file...])
# builds the library vexaline_NAME from src/dir/*.cpp; its headers src/dir/*.h
# are included as "dir/x.h" ("x.h" for the top of src/, DIRECTORY .).
function(vexaline_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "DIRECTORY" "BELOW;LIBRARIES;EXCLUDE")
  cmake_path(SET source_dir NORMALIZE ${PROJECT_SOURCE_DIR}/src/${LAYER_DIRECTORY})
  string(REGEX REPLACE "/$" "" source_dir ${source_dir})
  file(GLOB sources CONFIGURE_DEPENDS ${source_dir}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${source_dir}/*.h)
  foreach(excluded IN LISTS LAYER_EXCLUDE)
    list(REMOVE_ITEM sources ${source_dir}/${excluded})
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "the layer ${name} has no source files in ${source_dir}")
  endif()

  set(include_root ${VEXALINE_LAYER_ROOT}/${name})
  file(REMOVE_RECURSE ${include_root})
  file(MAKE_DIRECTORY ${include_root}/${LAYER_DIRECTORY})
  foreach(header IN LISTS headers)
    get_filename_component(header_name ${header} NAME)
    file(CREATE_LINK ${header} ${include_root}/${LAYER_DIRECTORY}/${header_name} SYMBOLIC)
  endforeach()

  add_library(vexaline_${name} STATIC ${sources})
  target_include_directories(vexaline_${name} PUBLIC ${include_root})
  list(TRANSFORM LAYER_BELOW PREPEND vexaline_)
  target_link_libraries(vexaline_${name} PUBLIC ${LAYER_BELOW} ${LAYER_LIBRARIES})
  vexaline_warnings(vexaline_${name})

  add_executable(vexaline_${name}_layer_check ${VEXALINE_LAYER_ROOT}/layer_check_main.cpp)
  target_link_libraries(vexaline_${name}_layer_check PRIVATE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,vexaline_${name}>")
  set_target_properties(vexaline_${name}_layer_check PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${VEXALINE_LAYER_ROOT})
endfunction()
