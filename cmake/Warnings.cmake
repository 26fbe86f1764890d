# The warnings of every target of the project, program, tests and fuzz targets
# alike, set in one place: vexaline_warnings(target). With VEXALINE_WERROR
# they are errors.
set(VEXALINE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wold-style-cast)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12 warns falsely about std::string concatenation when optimising.
  list(APPEND VEXALINE_WARNINGS -Wno-restrict)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang's -Wconversion takes in -Wsign-conversion, which g++'s does not for
  # C++; the fuzz build (clang) then warns of what the dev build (g++) does.
  list(APPEND VEXALINE_WARNINGS -Wno-sign-conversion)
endif()
if(VEXALINE_WERROR)
  list(APPEND VEXALINE_WARNINGS -Werror)
endif()

function(vexaline_warnings target)
  target_compile_options(${target} PRIVATE ${VEXALINE_WARNINGS})
endfunction()
