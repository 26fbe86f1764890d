# The screenshot recorder, built with the tests (it uses the end-to-end harness).
if(VEXALINE_TESTS)
  add_subdirectory(tests/screenshots)
endif()
