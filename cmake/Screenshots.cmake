# The screenshot recorder, built where the end-to-end harness is.
if(TARGET vexaline_e2e_harness)
  add_subdirectory(tests/screenshots)
endif()
