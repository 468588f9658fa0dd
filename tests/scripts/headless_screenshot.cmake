# The executable renders with no display and writes its last frame as a landscape PNG.
# The picture's pixels are checked by the game tests, which decode PNGs.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(_png "${WORK_DIR}/out.png")

# The game needs its data folder: the demo one.
execute_process(COMMAND "${BINARY_DIR}/tools/cortex_datagen" "${WORK_DIR}/data"
  RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex_datagen exited with ${_rc}\n${_err}")
endif()

set(ENV{ALSOFT_DRIVERS} null)
execute_process(
  COMMAND "${CORTEX}" --headless --frames 3 --data "${WORK_DIR}/data" --docs "${WORK_DIR}/docs" --screenshot "${_png}"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex exited with ${_rc}\n${_out}\n${_err}")
endif()
if(NOT EXISTS "${_png}")
  message(FATAL_ERROR "no screenshot at ${_png}")
endif()

# Signature, then the IHDR chunk: width and height as big-endian 32-bit numbers,
# bit depth, colour type (2: RGB, 6: RGBA).
file(READ "${_png}" _signature HEX OFFSET 0 LIMIT 8)
if(NOT _signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "not a PNG file: starts with ${_signature}")
endif()
file(READ "${_png}" _chunk HEX OFFSET 12 LIMIT 4)
if(NOT _chunk STREQUAL "49484452")
  message(FATAL_ERROR "first chunk is not IHDR: ${_chunk}")
endif()
file(READ "${_png}" _size HEX OFFSET 16 LIMIT 8)
if(NOT _size STREQUAL "000001e000000140")
  message(FATAL_ERROR "expected 480x320 (000001e000000140), found ${_size}")
endif()
file(READ "${_png}" _format HEX OFFSET 24 LIMIT 2)
if(NOT _format MATCHES "^08(02|06)$")
  message(FATAL_ERROR "expected 8-bit RGB or RGBA, found depth/colour type ${_format}")
endif()

# Ending in the logo frame, before start-up made the managers, is a clean end too.
execute_process(
  COMMAND "${CORTEX}" --headless --frames 1 --data "${WORK_DIR}/data" --docs "${WORK_DIR}/docs"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex --frames 1 exited with ${_rc}\n${_err}")
endif()
