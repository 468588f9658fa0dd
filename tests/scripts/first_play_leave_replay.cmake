# A second profile's first play is left from its pause: the main-menu card of the pause,
# the question confirmed, and the main menu follows with the profile that had played its
# first play current again, which a restart keeps: the poster leads to the main menu, not
# into the first play once more.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
replay_run(FRAMES 1800 SHOTS 1590:pause 1650:card 1700:question 1790:menu
  ARGS --returning-player 1 --seed 3 --input "${SOURCE_DIR}/tests/scripts/first_play_leave_replay.input")
# The options (sub-screen 4); first play (mode 3): the introduction 7, progress 8,
# loading 0, tutorial 6, playing 1, the pause 2 and the quit's unloading 3; the main menu.
set(_want "sub-screen 4, overlay 0\n[^\n]*mode 3 state 7,[^\n]*\n[^\n]*mode 3 state 8,[^\n]*\n"
  "[^\n]*mode 3 state 0,[^\n]*\n[^\n]*mode 3 state 6,[^\n]*\n[^\n]*mode 3 state 1,[^\n]*\n"
  "[^\n]*mode 3 state 2,[^\n]*\n[^\n]*mode 3 state 3,[^\n]*\n[^\n]*game state 3[^\n]*sub-screen 0, overlay 0$")
string(CONCAT _want ${_want})
if(NOT _lines MATCHES "${_want}")
  message(FATAL_ERROR "the first play was not left from its pause:\n${_lines}\n${_err}")
endif()
# The settings name the first profile as the last one (LastProfileID="0", UTF-32); the
# new profile's record stays as its editor saved it, without a first play.
file(READ "${WORK_DIR}/docs/save.nm" _global HEX)
if(NOT _global MATCHES "49000000440000003d000000220000003000000022000000")
  message(FATAL_ERROR "save.nm does not name the first profile as the last one")
endif()
if(NOT EXISTS "${WORK_DIR}/docs/save2.nm")
  message(FATAL_ERROR "the new profile's record was not kept")
endif()

# The game again on the same Documents folder: the poster's texts and title, the coach's
# question answered, and the main menu.
file(WRITE "${WORK_DIR}/restart.input"
  "1000 down 240 160\n1050 up 240 160\n3000 down 240 160\n3050 up 240 160\n5000 down 430 297\n5050 up 430 297\n"
  "6500 down 190 200\n6550 up 190 200\n8000 down 430 297\n8050 up 430 297\n")
replay_run(FRAMES 400 ARGS --seed 3 --input "${WORK_DIR}/restart.input")
if(NOT _lines MATCHES "game state 3[^\n]*sub-screen 0, overlay 0" OR _lines MATCHES "mode 3 state")
  message(FATAL_ERROR "the restart did not lead to the main menu:\n${_lines}\n${_err}")
endif()
