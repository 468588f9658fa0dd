# The charts and options pages by replayed touches on the demo data: a returning player
# opens the brain, stress, vision and statistics charts, then in the options chooses a
# coach, touches a language and creates a profile up to its name page, without a crash.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(COMMAND "${BINARY_DIR}/tools/cortex_datagen" "${WORK_DIR}/data"
  RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex_datagen exited with ${_rc}\n${_err}")
endif()

set(ENV{ALSOFT_DRIVERS} null)
execute_process(
  COMMAND "${BINARY_DIR}/tools/cortex_replay" --data "${WORK_DIR}/data" --docs "${WORK_DIR}/docs"
    --returning-player 1 --seed 3 --input "${SOURCE_DIR}/tests/scripts/profile_pages_replay.input"
    --frames 2600 --shot "471:${WORK_DIR}/brain.png" --shot "1671:${WORK_DIR}/coach.png"
    --shot "2581:${WORK_DIR}/name.png"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex_replay exited with ${_rc}\n${_out}\n${_err}")
endif()
# The lines hold semicolons, which would split the list of matches.
string(REPLACE ";" "," _plain "${_out}")
string(REGEX MATCHALL "frame [0-9]+: game state [0-9]+[^\n]*" _lines "${_plain}")
string(REPLACE ";" "\n" _lines "${_lines}")
# The main menu's charts (sub-screen 3), back to the main menu, then the options (4).
if(NOT _lines MATCHES "sub-screen 3[^\n]*\n[^\n]*sub-screen 0[^\n]*\n[^\n]*sub-screen 4")
  message(FATAL_ERROR "the replay did not go through the charts and the options:\n${_lines}\n${_err}")
endif()
if(NOT _out MATCHES "replay ended after 2600 frames")
  message(FATAL_ERROR "the replay stopped early:\n${_out}\n${_err}")
endif()
foreach(_shot brain coach name)
  if(NOT EXISTS "${WORK_DIR}/${_shot}.png")
    message(FATAL_ERROR "no screenshot ${_shot}.png")
  endif()
endforeach()
