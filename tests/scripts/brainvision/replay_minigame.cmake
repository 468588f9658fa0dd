# One minigame in brain training on the demo data, from an input file: its tutorial
# demonstrates by itself, then the input leaves it (title-bar button 7) and touches
# MINIGAME_TAPS (window points "x y", 480 x 320) in turn through a few puzzles. The run
# must end cleanly, reach the minigame and open every file it asks for.
# Callers set MINIGAME and MINIGAME_TAPS; screenshots are left in WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(COMMAND "${BINARY_DIR}/tools/cortex_datagen" "${WORK_DIR}/data"
  RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex_datagen exited with ${_rc}\n${_err}")
endif()

# Times count 33 ms frames from the mode's start.
set(_input "# ${MINIGAME}: leave the tutorial, then touch through the puzzles\n9000 down 441 18\n9050 up 441 18\n")
set(_t 10500)
foreach(_round RANGE 3)
  foreach(_tap ${MINIGAME_TAPS})
    math(EXPR _up "${_t} + 60")
    set(_input "${_input}${_t} down ${_tap}\n${_up} up ${_tap}\n")
    math(EXPR _t "${_t} + 700")
  endforeach()
endforeach()
file(WRITE "${WORK_DIR}/taps.input" "${_input}")
math(EXPR _frames "${_t} / 33 + 60")
math(EXPR _late "${_frames} - 80")

set(ENV{ALSOFT_DRIVERS} null)
execute_process(
  COMMAND "${BINARY_DIR}/tools/cortex_replay" --data "${WORK_DIR}/data" --docs "${WORK_DIR}/docs"
    --mode 6 --minigame ${MINIGAME} --unlock-all 1 --input "${WORK_DIR}/taps.input" --frames ${_frames}
    --shot "200:${WORK_DIR}/tutorial.png" --shot "${_late}:${WORK_DIR}/play.png"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex_replay exited with ${_rc}\n${_out}\n${_err}")
endif()
string(REGEX MATCHALL "[^\n]*(Could not open file|cannot open the file|cannot load|cannot read|cannot be played)[^\n]*" _missing "${_out}\n${_err}")
if(_missing)
  string(REPLACE ";" "\n" _missing "${_missing}")
  message(FATAL_ERROR "${MINIGAME} missed files of the demo data:\n${_missing}")
endif()
if(NOT _out MATCHES "minigame ${MINIGAME}")
  message(FATAL_ERROR "the mode did not play ${MINIGAME}:\n${_out}")
endif()
if(NOT _out MATCHES "replay ended after ${_frames} frames")
  message(FATAL_ERROR "the replay of ${MINIGAME} stopped early:\n${_out}\n${_err}")
endif()
