# --input replays a file of timed touches and keys; a bad file stops the program before
# any window opens, naming the line.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

file(WRITE "${WORK_DIR}/bad.txt" "# fine\n100 down 10 10\n120 jump\n")
execute_process(COMMAND "${CORTEX}" --headless --frames 1 --input "${WORK_DIR}/bad.txt"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 2 OR NOT _err MATCHES "bad.txt: line 3: unknown event 'jump'")
  message(FATAL_ERROR "a bad input script exited with ${_rc}: ${_err}")
endif()

execute_process(COMMAND "${CORTEX}" --headless --frames 1 --input "${WORK_DIR}/missing.txt"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 2 OR NOT _err MATCHES "cannot read the input script")
  message(FATAL_ERROR "a missing input script exited with ${_rc}: ${_err}")
endif()

# Without its data folder the game says where it looked.
execute_process(COMMAND "${CORTEX}" --headless --frames 1 --data "${WORK_DIR}/nowhere/data"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 1 OR NOT _err MATCHES "no data folder at")
  message(FATAL_ERROR "a missing data folder exited with ${_rc}: ${_err}")
endif()

# A good script plays through a short run: a tap, a key, resign and become active.
execute_process(COMMAND "${BINARY_DIR}/tools/cortex_datagen" "${WORK_DIR}/data"
  RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex_datagen exited with ${_rc}\n${_err}")
endif()
file(WRITE "${WORK_DIR}/good.txt" "100 down 240 160\n150 up 240 160\n160 key 40 down\n170 key 40 up\n200 resign\n250 active\n")
set(ENV{ALSOFT_DRIVERS} null)
execute_process(COMMAND "${CORTEX}" --headless --frames 12 --input "${WORK_DIR}/good.txt"
  --data "${WORK_DIR}/data" --docs "${WORK_DIR}/docs"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "a scripted run exited with ${_rc}\n${_out}\n${_err}")
endif()
