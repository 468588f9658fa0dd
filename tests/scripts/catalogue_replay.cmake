# The catalogue by replayed touches on the demo data: opened from the main menu's
# catalogue button, its tabs, a drag of the covers, a game's page, the buy link (no server
# answers, so it fails and its alert is closed), the feedback form refusing an empty
# review, and the back button to the main menu.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(COMMAND "${BINARY_DIR}/tools/cortex_datagen" "${WORK_DIR}/data"
  RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex_datagen exited with ${_rc}\n${_err}")
endif()
# Servers nobody listens on, so no link resolves and nothing opens beside the game.
file(WRITE "${WORK_DIR}/data/igpservers"
  "Catalogue: 127.0.0.1:1\nRedirect: 127.0.0.1:1\nHost header: 127.0.0.1\nProbe: 127.0.0.1:1\n")

set(ENV{ALSOFT_DRIVERS} null)
execute_process(
  COMMAND "${BINARY_DIR}/tools/cortex_replay" --data "${WORK_DIR}/data" --docs "${WORK_DIR}/docs"
    --returning-player 1 --unlock-all 1 --input "${SOURCE_DIR}/tests/scripts/catalogue_replay.input"
    --frames 1000 --shot "421:${WORK_DIR}/icons.png" --shot "531:${WORK_DIR}/info.png"
    --shot "836:${WORK_DIR}/review.png"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex_replay exited with ${_rc}\n${_out}\n${_err}")
endif()
string(REPLACE ";" "," _plain "${_out}")
string(REGEX MATCHALL "frame [0-9]+: game state [0-9]+[^\n]*" _lines "${_plain}")
string(REPLACE ";" "\n" _lines "${_lines}")
# The main menu (3), the catalogue (5), the main menu again.
if(NOT _lines MATCHES "game state 3[^\n]*\n[^\n]*game state 5[^\n]*\n[^\n]*game state 3")
  message(FATAL_ERROR "the replay did not go from the main menu through the catalogue and back:\n${_lines}\n${_err}")
endif()
if(NOT _out MATCHES "BuyLink: http://127.0.0.1:1/redir/[?]from=KZVO&op=IPHO&pp=1&game=")
  message(FATAL_ERROR "the game's page asked for no store link:\n${_out}")
endif()
if(NOT _out MATCHES "replay ended after 1000 frames")
  message(FATAL_ERROR "the replay stopped early:\n${_out}")
endif()
foreach(_shot icons info review)
  if(NOT EXISTS "${WORK_DIR}/${_shot}.png")
    message(FATAL_ERROR "no screenshot ${_shot}.png")
  endif()
endforeach()
