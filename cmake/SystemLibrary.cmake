# vexaline_system_library(TARGET MODULE LIBRARY [STATIC_DEFINITIONS def...])
# makes the imported target TARGET of a system library found through
# pkg-config (MODULE): its static archive libLIBRARY.a, linked into the
# program, or with VEXALINE_SHARED_LIBRARIES the shared library, which the
# program then loads at start-up (the package depends on it, and a fix in the
# library reaches the program without a rebuild).
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)

function(vexaline_system_library target module library)
  cmake_parse_arguments(PARSE_ARGV 3 SYSTEM "" "" "STATIC_DEFINITIONS")
  pkg_check_modules(${target}_MODULE REQUIRED ${module})
  pkg_get_variable(libdir ${module} libdir)
  if(VEXALINE_SHARED_LIBRARIES)
    find_library(${target}_SHARED_LIBRARY NAMES lib${library}.so HINTS ${libdir} REQUIRED)
    add_library(${target} SHARED IMPORTED)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${${target}_SHARED_LIBRARY})
  else()
    find_library(${target}_STATIC_LIBRARY NAMES lib${library}.a HINTS ${libdir} REQUIRED)
    add_library(${target} STATIC IMPORTED)
    set_target_properties(${target} PROPERTIES
      IMPORTED_LOCATION ${${target}_STATIC_LIBRARY}
      INTERFACE_COMPILE_DEFINITIONS "${SYSTEM_STATIC_DEFINITIONS}")
  endif()
  if(${target}_MODULE_INCLUDE_DIRS)
    set_target_properties(${target} PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES "${${target}_MODULE_INCLUDE_DIRS}")
  endif()
endfunction()
