# Writes the tests of one test program for ctest: the tests of a suite run together in one
# process, in groups of at most GROUP_SIZE, in place of a process per test. Every test still
# runs, and a failure names its test in the output. Each process pays the start-up once: the
# dynamic loader's work on the game's shared libraries, about half a second, and in the
# sanitizer build a second more (registering and, at exit, scanning the instrumented data).
# The tests of a suite matching ALONE (a regular expression; empty: none) each run in a process
# of their own, started before the others.
# In: TEST_EXECUTABLE, WORKING_DIRECTORY, GROUP_SIZE, ALONE, GL_ENV (an environment change), OUT.
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIRECTORY}"
                OUTPUT_VARIABLE _listing RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${_rc})")
endif()

string(REPLACE ";" "\\;" _listing "${_listing}")
string(REPLACE "\n" ";" _lines "${_listing}")
set(_suites "")
set(_suite "")
foreach(_line IN LISTS _lines)
  # Drop the parameter comments ("  # GetParam() = ...").
  string(REGEX REPLACE " *#.*$" "" _line "${_line}")
  if(_line MATCHES "^  +([^ ]+)$")
    if(_suite STREQUAL "")
      continue()
    endif()
    set(_name "${CMAKE_MATCH_1}")
    if(_suite MATCHES "^(.*/)?DISABLED_" OR _name MATCHES "^DISABLED_")
      list(APPEND _disabled "${_suite}.${_name}")
    else()
      list(APPEND "_tests_${_suite}" "${_suite}.${_name}")
    endif()
  elseif(_line MATCHES "^([^ ]+)\\.$")
    set(_suite "${CMAKE_MATCH_1}")
    list(APPEND _suites "${_suite}")
  endif()
endforeach()

set(_script "")
foreach(_suite IN LISTS _suites)
  set(_all "${_tests_${_suite}}")
  list(LENGTH _all _count)
  if(_count EQUAL 0)
    continue()
  endif()
  set(_size ${GROUP_SIZE})
  set(_cost 1)
  if(NOT "${ALONE}" STREQUAL "" AND _suite MATCHES "${ALONE}")
    set(_size 1)
    set(_cost 1000)
  endif()
  math(EXPR _groups "(${_count} + ${_size} - 1) / ${_size}")
  foreach(_g RANGE 1 ${_groups})
    math(EXPR _first "(${_g} - 1) * ${_size}")
    list(SUBLIST _all ${_first} ${_size} _group)
    list(LENGTH _group _n)
    math(EXPR _n "${_n} * ${_cost}")
    list(JOIN _group ":" _filter)
    if(_groups EQUAL 1)
      set(_test "${_suite}")
    else()
      set(_test "${_suite}#${_g}")
    endif()
    string(APPEND _script
      "add_test([==[${_test}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${_filter}]==])\n"
      "set_tests_properties([==[${_test}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
      " ENVIRONMENT SDL_VIDEODRIVER=offscreen ENVIRONMENT_MODIFICATION ${GL_ENV} COST ${_n})\n")
  endforeach()
endforeach()
foreach(_test IN LISTS _disabled)
  string(APPEND _script
    "add_test([==[${_test}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${_test}]==])\n"
    "set_tests_properties([==[${_test}]==] PROPERTIES DISABLED TRUE)\n")
endforeach()
file(WRITE "${OUT}" "${_script}")
