# utf8proc (character widths, composition, UTF-8 decoding) as the imported
# target vexaline_utf8proc: linked in statically, so that the program loads no
# further shared library at start-up, unless VEXALINE_SHARED_LIBRARIES says
# otherwise (cmake/SystemLibrary.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/SystemLibrary.cmake)
vexaline_system_library(vexaline_utf8proc libutf8proc utf8proc STATIC_DEFINITIONS UTF8PROC_STATIC)
