# A brain test from the daily-test menu by replayed touches and keys on the demo data:
# the coach's question, the progress screen, five games each with its chart, the brain
# result, the charts and the remark, back to the daily-test menu, without a crash.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
replay_run(FRAMES 3700 SHOTS 450:question 580:progress 860:chart 2800:result
  ARGS --returning-player 1 --seed 3 --input "${SOURCE_DIR}/tests/scripts/brain_test_replay.input")
# The daily-test menu (sub-screen 1); the brain test (mode 0): question 8, progress 9,
# then for each game loading 0, tutorial 6, playing 1 and chart 10; after the fifth the
# unloading 11, the result 12, the unlock pages the result earned (13 to 16), the charts
# 17, the remark 19; the daily-test menu again.
set(_game "[^\n]*mode 0 state 9,[^\n]*\n[^\n]*mode 0 state 0,[^\n]*\n[^\n]*mode 0 state 6,[^\n]*\n[^\n]*mode 0 state 1,[^\n]*\n[^\n]*mode 0 state 10,[^\n]*\n")
set(_want "sub-screen 1, overlay 0\n[^\n]*mode 0 state 7,[^\n]*\n[^\n]*mode 0 state 8,[^\n]*\n"
  "${_game}${_game}${_game}${_game}${_game}"
  "[^\n]*mode 0 state 11,[^\n]*\n[^\n]*mode 0 state 12,[^\n]*\n([^\n]*mode 0 state 1[3-6],[^\n]*\n)*"
  "[^\n]*mode 0 state 17,[^\n]*\n"
  "[^\n]*mode 0 state 19,[^\n]*\n[^\n]*game state 3[^\n]*sub-screen 1, overlay 0")
string(CONCAT _want ${_want})
if(NOT _lines MATCHES "${_want}")
  message(FATAL_ERROR "the replay did not pass every page of the brain test:\n${_lines}\n${_err}")
endif()
