# The game from its start by replayed touches on the demo data, for a returning player
# whose Documents folder the game's own writers made: poster, coach question, main menu,
# training room into a minigame, its pause back to the main menu, the bonus menu, the
# information page with help and about. Every stop is checked in the replay's lines.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
replay_run(FRAMES 1651 SHOTS 341:main 1351:help
  ARGS --returning-player 1 --unlock-all 1 --input "${SOURCE_DIR}/tests/scripts/game_replay.input")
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
