# The game from its start by replayed touches on the demo data, for a returning player
# whose Documents folder the game's own writers made: poster, coach question, main menu,
# training room into a minigame, its pause back to the main menu, the bonus menu, the
# information page with help and about. Every stop is checked in the replay's lines.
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
    --returning-player 1 --unlock-all 1 --input "${SOURCE_DIR}/tests/scripts/game_replay.input"
    --frames 1651 --shot "341:${WORK_DIR}/main.png" --shot "1351:${WORK_DIR}/help.png"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex_replay exited with ${_rc}\n${_out}\n${_err}")
endif()
# The lines hold semicolons, which would split the list of matches.
string(REPLACE ";" "," _plain "${_out}")
string(REGEX MATCHALL "frame [0-9]+: game state [0-9]+[^\n]*" _lines "${_plain}")
string(REPLACE ";" "\n" _lines "${_lines}")
# Poster texts, title, question, leaving; the main menu; the training room; brain training
# (mode 6) loading and playing; paused; the main menu again; bonus (sub-screen 5); the
# information page (overlay 1) and closed again.
set(_want
  "poster step 1\n[^\n]*poster step 3\n[^\n]*poster step 5\n[^\n]*poster step 6\n"
  "[^\n]*game state 3[^\n]*sub-screen 0, overlay 0\n[^\n]*sub-screen 2, overlay 0\n"
  "[^\n]*mode 6 state 0[^\n]*\n(.*\n)?[^\n]*mode 6 state 1[^\n]*\n[^\n]*mode 6 state 2[^\n]*\n(.*\n)?"
  "[^\n]*game state 3[^\n]*sub-screen 0, overlay 0\n[^\n]*sub-screen 5, overlay 0\n[^\n]*sub-screen 0, overlay 0\n"
  "[^\n]*sub-screen 0, overlay 1\n[^\n]*sub-screen 0, overlay 0")
string(CONCAT _want ${_want})
if(NOT _lines MATCHES "${_want}")
  message(FATAL_ERROR "the replay did not pass every screen:\n${_lines}\n${_err}")
endif()
if(NOT _out MATCHES "replay ended after 1651 frames")
  message(FATAL_ERROR "the replay stopped early:\n${_out}")
endif()
foreach(_shot main help)
  if(NOT EXISTS "${WORK_DIR}/${_shot}.png")
    message(FATAL_ERROR "no screenshot ${_shot}.png")
  endif()
endforeach()
