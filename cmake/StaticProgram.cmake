# The static program of the release options, laid out for a fast start in
# little memory. The kernel maps a program's pages in blocks around each one
# it touches (64 KiB, or the whole block the file is cached in, up to 512 KiB
# for a file written in one piece), so what matters is not how large the
# program is but how many blocks its start and a usual letter touch. With
# every function and datum in a section of its own, lld places those listed
# in cmake/hot_functions.txt (what the start and whole letters run, the C
# library's among them, then the data the start reads) together at the front
# of the program and of its data, the rest after them; a function renamed or
# new since the list was made only lands among the rest, so the list is made
# again (scripts/order-hot-functions) when the start changes. lld writes the
# program through a mapping, which the kernel caches in pages, as a file read
# in by readahead is cached in small blocks; written in one piece, a block
# of 512 KiB could bring cold code in beside the hot. Without lld the program
# is linked as before, in the order of its objects.
#
# vexaline_static_program(target)
include(CheckLinkerFlag)

set(VEXALINE_HOT_FUNCTIONS ${PROJECT_SOURCE_DIR}/cmake/hot_functions.txt)
set(VEXALINE_PROGRAM_LAYOUT ${PROJECT_SOURCE_DIR}/cmake/static_program.ld)

if(VEXALINE_STATIC_RUNTIME)
  add_compile_options(-ffunction-sections -fdata-sections)
  check_linker_flag(CXX "-fuse-ld=lld" VEXALINE_HAVE_LLD)
  if(NOT VEXALINE_HAVE_LLD)
    message(STATUS "lld not found: the program is linked in the order of its objects")
  endif()
endif()

function(vexaline_static_program target)
  if(NOT VEXALINE_STATIC_RUNTIME)
    return()
  endif()
  target_link_options(${target} PRIVATE -static-pie -Wl,--gc-sections)
  if(VEXALINE_HAVE_LLD)
    target_link_options(${target} PRIVATE -fuse-ld=lld -Wl,--pack-dyn-relocs=relr
      -Wl,--symbol-ordering-file=${VEXALINE_HOT_FUNCTIONS} -Wl,--no-warn-symbol-ordering
      -Wl,-T,${VEXALINE_PROGRAM_LAYOUT})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${VEXALINE_HOT_FUNCTIONS}
      ${VEXALINE_PROGRAM_LAYOUT})
  else()
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
endfunction()
