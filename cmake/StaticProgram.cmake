# The static program of the release options, laid out for a fast start in
# little memory. The kernel maps a program's pages in blocks around each one
# it touches (64 KiB, or the whole cached block of the file), so what matters
# is not how large the program is but how many blocks its start and a usual
# letter touch. With every function in a section of its own, lld places the
# functions listed in cmake/hot_functions.txt (those that the start and a
# whole letter run, the C library's among them, in that order) together at
# the front of the program, and the rest after them; a function that was
# renamed or is new since the list was made only lands among the rest.
# scripts/order-hot-functions makes the list again from the release program.
# Without lld the program is linked as before, in the order of its objects.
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
    # The file is written, not mapped, as every other file the program is
    # installed or copied as: the kernel caches it the same way.
    target_link_options(${target} PRIVATE -fuse-ld=lld -Wl,--pack-dyn-relocs=relr
      -Wl,--no-mmap-output-file
      -Wl,--symbol-ordering-file=${VEXALINE_HOT_FUNCTIONS} -Wl,--no-warn-symbol-ordering
      -Wl,-T,${VEXALINE_PROGRAM_LAYOUT})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${VEXALINE_HOT_FUNCTIONS}
      ${VEXALINE_PROGRAM_LAYOUT})
  else()
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
endfunction()
