# utf8proc (character widths, composition, UTF-8 decoding) as the imported
# target vexaline_utf8proc, linked in statically: the program then loads no
# further shared library at start-up and the package gains no dependency.
find_package(PkgConfig REQUIRED)
pkg_check_modules(UTF8PROC REQUIRED libutf8proc)
pkg_get_variable(UTF8PROC_LIBDIR libutf8proc libdir)
find_library(UTF8PROC_STATIC_LIBRARY NAMES libutf8proc.a HINTS ${UTF8PROC_LIBDIR} REQUIRED)
add_library(vexaline_utf8proc STATIC IMPORTED)
set_target_properties(vexaline_utf8proc PROPERTIES
  IMPORTED_LOCATION ${UTF8PROC_STATIC_LIBRARY}
  INTERFACE_COMPILE_DEFINITIONS UTF8PROC_STATIC)
if(UTF8PROC_INCLUDE_DIRS)
  set_target_properties(vexaline_utf8proc PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${UTF8PROC_INCLUDE_DIRS}")
endif()
