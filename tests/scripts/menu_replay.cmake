# The training menu and the in-game options by replayed touches on the demo data: brain
# training is entered as the main menu will enter it; from its pause the player picks a
# category, a minigame and a level, which then loads; later the options switch the music
# off and on and are left with the back button.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
replay_run(FRAMES 1210 SHOTS 445:menu 1085:options
  ARGS --mode 6 --minigame Balance --unlock-all 1 --input "${SOURCE_DIR}/tests/scripts/menu_replay.input")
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
