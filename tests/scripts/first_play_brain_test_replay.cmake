# A new profile's first play, with the coach that opens the choice chosen, followed by
# that profile's first brain test up to the brain result, without a crash. The coach
# choice gives every coach a node; one left behind kept animating from meshes that the
# stages later dropped, and the brain result after the last game read freed memory.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
replay_run(FRAMES 5460 SHOTS 3243:coach 5450:result
  ARGS --returning-player 1 --seed 3 --input "${SOURCE_DIR}/tests/scripts/first_play_brain_test_replay.input")
# First play (mode 3) from the options (sub-screen 4) through the result 9, the rank 10,
# the unlocked games 11 and the coach choice 14 to the main menu; then the daily-test
# menu (sub-screen 1) and the brain test (mode 0): five games each ending on its chart
# 10, the unloading 11 and the brain result 12, which is still up when the replay ends.
set(_first "sub-screen 4, overlay 0\n[^\n]*mode 3 state 7,[^\n]*\n(.*\n)?"
  "[^\n]*mode 3 state 9,[^\n]*\n[^\n]*mode 3 state 10,[^\n]*\n[^\n]*mode 3 state 11,[^\n]*\n"
  "[^\n]*mode 3 state 14,[^\n]*\n[^\n]*game state 3[^\n]*sub-screen 0, overlay 0\n")
set(_game "[^\n]*mode 0 state 0,[^\n]*\n[^\n]*mode 0 state 6,[^\n]*\n[^\n]*mode 0 state 1,[^\n]*\n[^\n]*mode 0 state 10,[^\n]*\n")
set(_test "[^\n]*sub-screen 1, overlay 0\n(.*\n)?${_game}(.*\n)?${_game}(.*\n)?${_game}(.*\n)?${_game}(.*\n)?${_game}"
  "[^\n]*mode 0 state 11,[^\n]*\n[^\n]*mode 0 state 12,[^\n]*$")
string(CONCAT _want ${_first} ${_test})
if(NOT _lines MATCHES "${_want}")
  message(FATAL_ERROR "the replay did not reach the brain result after the first play:\n${_lines}\n${_err}")
endif()
