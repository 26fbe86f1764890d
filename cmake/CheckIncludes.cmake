# The include check of one layer (see cmake/Layers.cmake), run as
#   cmake -DLAYER=name -DSOURCE_ROOT=src -DFILES=list -DROOTS=list -DSTAMP=file -P CheckIncludes.cmake
# FILES lists the layer's sources and headers, ROOTS the include trees it may
# see (its own and those of the layers below it), a path a line.
#
# A quoted include must name its header as the layer trees hold it, by the
# path from src/ ("platform/text/text.h"): not absolute, no "." or ".."
# (which reach past every tree), and no shorter name that the compiler finds
# beside the including file ("text.h", or "terminal/x.h" from a directory that
# holds a terminal/ of its own), since that lookup comes before the trees and
# knows no layers. Every include that breaks the rule is reported; then the
# check fails, and the layer is not built.
foreach(variable LAYER SOURCE_ROOT FILES ROOTS STAMP)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "CheckIncludes.cmake: -D${variable}= is missing")
  endif()
endforeach()

file(STRINGS ${FILES} files)
file(STRINGS ${ROOTS} roots)
set(refusals "")

foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  file(RELATIVE_PATH shown ${SOURCE_ROOT}/.. ${file})
  get_filename_component(file_dir ${file} DIRECTORY)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "\"([^\"]*)\"")
      continue()
    endif()
    set(included ${CMAKE_MATCH_1})
    set(why "")
    if(included MATCHES "^/" OR included MATCHES "(^|/)\\.\\.?(/|$)" OR included MATCHES "//"
       OR included MATCHES "\\\\")
      set(why "a relative or absolute path")
    elseif(EXISTS ${file_dir}/${included} AND NOT IS_DIRECTORY ${file_dir}/${included})
      # Found beside the including file: allowed only where it is the very
      # header that the layer's trees give under that name.
      file(REAL_PATH ${file_dir}/${included} beside)
      set(canonical FALSE)
      foreach(root IN LISTS roots)
        if(EXISTS ${root}/${included})
          file(REAL_PATH ${root}/${included} in_tree)
          if(in_tree STREQUAL beside)
            set(canonical TRUE)
          endif()
          break()
        endif()
      endforeach()
      if(NOT canonical)
        set(why "found beside the including file, not through the layers")
      endif()
    endif()
    if(why)
      string(APPEND refusals "${shown}: #include \"${included}\": ${why}\n")
    endif()
  endforeach()
endforeach()

if(refusals)
  message(FATAL_ERROR "the layer ${LAYER} names headers in a way the layers cannot check:\n"
    "${refusals}"
    "Name each header by its path from src/ (#include \"platform/text/text.h\"); "
    "a layer includes only its own headers and those of the layers below it.")
endif()
file(TOUCH ${STAMP})
