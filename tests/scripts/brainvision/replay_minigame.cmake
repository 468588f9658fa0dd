# One minigame in brain training on the demo data, from an input file: its tutorial
# demonstrates by itself, then the input leaves it (title-bar button 7) and touches
# MINIGAME_TAPS (window points "x y", 480 x 320) in turn through a few puzzles. The run
# must end cleanly, reach the minigame and open every file it asks for.
# Callers set MINIGAME and MINIGAME_TAPS; screenshots are left in WORK_DIR.
include("${CMAKE_CURRENT_LIST_DIR}/../common/replay.cmake")
replay_datagen()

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

replay_run(FRAMES ${_frames} SHOTS 200:tutorial ${_late}:play
  ARGS --mode 6 --minigame ${MINIGAME} --unlock-all 1 --input "${WORK_DIR}/taps.input")
string(REGEX MATCHALL "[^\n]*(Could not open file|cannot open the file|cannot load|cannot read|cannot be played)[^\n]*" _missing "${_out}\n${_err}")
if(_missing)
  string(REPLACE ";" "\n" _missing "${_missing}")
  message(FATAL_ERROR "${MINIGAME} missed files of the demo data:\n${_missing}")
endif()
if(NOT _out MATCHES "minigame ${MINIGAME}")
  message(FATAL_ERROR "the mode did not play ${MINIGAME}:\n${_out}")
endif()
