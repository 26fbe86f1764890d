# Fails when a test of the build tree has no TIMEOUT, so a hang cannot stall CI.
#   cmake -DBUILD_DIR=build -P .ci/check_test_timeouts.cmake
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BUILD_DIR} --show-only=json-v1
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests of ${BUILD_DIR}")
endif()

string(JSON test_count LENGTH "${listing}" tests)
set(untimed "")
if(test_count GREATER 0)
  math(EXPR last_test "${test_count} - 1")
  foreach(test_index RANGE ${last_test})
    string(JSON test_name GET "${listing}" tests ${test_index} name)
    string(JSON property_count ERROR_VARIABLE no_properties
      LENGTH "${listing}" tests ${test_index} properties)
    set(has_timeout FALSE)
    if(NOT no_properties AND property_count GREATER 0)
      math(EXPR last_property "${property_count} - 1")
      foreach(property_index RANGE ${last_property})
        string(JSON property_name GET "${listing}" tests ${test_index} properties
          ${property_index} name)
        if(property_name STREQUAL "TIMEOUT")
          set(has_timeout TRUE)
        endif()
      endforeach()
    endif()
    if(NOT has_timeout)
      list(APPEND untimed ${test_name})
    endif()
  endforeach()
endif()

if(untimed)
  list(JOIN untimed "\n  " untimed_lines)
  message(FATAL_ERROR "tests without a TIMEOUT:\n  ${untimed_lines}")
endif()
message(STATUS "all ${test_count} tests have a TIMEOUT")
