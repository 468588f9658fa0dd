# The training menu and the in-game options by replayed touches on the demo data: brain
# training is entered as the main menu will enter it; from its pause the player picks a
# category, a minigame and a level, which then loads; later the options switch the music
# off and on and are left with the back button.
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
    --mode 6 --minigame Balance --unlock-all 1 --input "${SOURCE_DIR}/tests/scripts/menu_replay.input"
    --frames 1210 --shot "445:${WORK_DIR}/menu.png" --shot "1085:${WORK_DIR}/options.png"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex_replay exited with ${_rc}\n${_out}\n${_err}")
endif()
string(REGEX MATCHALL "frame [0-9]+: game state [0-9]+, mode state [0-9-]+, minigame [A-Za-z-]+" _states "${_out}")
string(REPLACE ";" "\n" _states "${_states}")
# The menu (mode state 7), the chosen minigame loading (0), its options (4), back to the pause (2).
if(NOT _states MATCHES "mode state 7, minigame Balance\n[^\n]*mode state 0, minigame MathLogic\n(.*\n)?[^\n]*mode state 4, minigame MathLogic\n[^\n]*mode state 2, minigame MathLogic")
  message(FATAL_ERROR "the replay did not go through menu, loading, options and pause:\n${_states}\n${_err}")
endif()
# The music was switched off and on again: the record holds the volume it had.
file(READ "${WORK_DIR}/docs/save1.nm" _music HEX OFFSET 24 LIMIT 4)
if(NOT _music STREQUAL "32000000")
  message(FATAL_ERROR "the saved music volume is ${_music}, not 50")
endif()
if(NOT _out MATCHES "replay ended after 1210 frames")
  message(FATAL_ERROR "the replay stopped early:\n${_out}")
endif()
