# The game runs on the demo data without missing a file: a short headless run from a
# fresh documents folder (so the language page with its flags shows) logs no file
# that could not be opened (with --verbose, so that the textures it loads are named).
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()

set(ENV{ALSOFT_DRIVERS} null)
# A device language outside the six the game has.
set(ENV{LANGUAGE} pt_BR)
execute_process(
  COMMAND "${CORTEX}" --headless --frames 60 --verbose --data "${WORK_DIR}/data" --docs "${WORK_DIR}/docs"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex exited with ${_rc}\n${_out}\n${_err}")
endif()
string(REGEX MATCHALL "[^\n]*(Could not open file|cannot open the file|cannot load)[^\n]*" _missing "${_out}\n${_err}")
if(_missing)
  string(REPLACE ";" "\n" _missing "${_missing}")
  message(FATAL_ERROR "files missing from the demo data:\n${_missing}")
endif()
# The flags were read.
if(NOT "${_out}${_err}" MATCHES "country.png")
  message(FATAL_ERROR "the language page did not load its flags\n${_out}\n${_err}")
endif()
