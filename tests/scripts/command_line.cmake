# Bad command lines print the usage to stderr and exit with 2, before any window opens.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# One command line per entry, its words separated by commas.
set(_bad_lines
  "--bogus"
  "stray"
  "--frames"
  "--frames,0"
  "--frames,many"
  "--headless,--screenshot"
  "--data")
foreach(_line IN LISTS _bad_lines)
  string(REPLACE "," ";" _args "${_line}")
  execute_process(COMMAND "${CORTEX}" ${_args}
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 2)
    message(FATAL_ERROR "'${_args}' exited with ${_rc}, expected 2\n${_out}\n${_err}")
  endif()
  if(NOT _err MATCHES "usage: ")
    message(FATAL_ERROR "'${_args}' printed no usage on stderr: ${_err}")
  endif()
endforeach()

execute_process(COMMAND "${CORTEX}" --help
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0 OR NOT _out MATCHES "usage: .*--headless.*--frames.*--screenshot.*--data.*--docs")
  message(FATAL_ERROR "--help exited with ${_rc}: ${_out}${_err}")
endif()
