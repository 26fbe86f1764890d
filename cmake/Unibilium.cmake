# unibilium (reads terminfo entries and expands their parametrised strings)
# as the imported target vexaline_unibilium, linked in statically like
# utf8proc: no curses, no shared library to load at start-up, no dependency
# of the package.
find_package(PkgConfig REQUIRED)
pkg_check_modules(UNIBILIUM REQUIRED unibilium)
pkg_get_variable(UNIBILIUM_LIBDIR unibilium libdir)
find_library(UNIBILIUM_STATIC_LIBRARY NAMES libunibilium.a HINTS ${UNIBILIUM_LIBDIR} REQUIRED)
add_library(vexaline_unibilium STATIC IMPORTED)
set_target_properties(vexaline_unibilium PROPERTIES IMPORTED_LOCATION ${UNIBILIUM_STATIC_LIBRARY})
if(UNIBILIUM_INCLUDE_DIRS)
  set_target_properties(vexaline_unibilium PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${UNIBILIUM_INCLUDE_DIRS}")
endif()
