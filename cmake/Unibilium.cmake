# unibilium (reads terminfo entries and expands their parametrised strings)
# as the imported target vexaline_unibilium, linked like utf8proc: no curses,
# and no shared library to load at start-up unless VEXALINE_SHARED_LIBRARIES
# says otherwise (cmake/SystemLibrary.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/SystemLibrary.cmake)
vexaline_system_library(vexaline_unibilium unibilium unibilium)
