# The stress and the vision test from the daily-test menu by replayed touches and keys on
# the demo data, for a player whom two earlier brain tests opened them: the coach's
# first-time words, every game with its chart, the result page left by its confirm, back
# to the daily-test menu each time, without a crash.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
replay_run(FRAMES 3880 SHOTS 540:stress_coach 940:stress_chart 1840:stress_result 3800:vision_result
  ARGS --returning-player 1 --brain-tests 2 --seed 3
    --input "${SOURCE_DIR}/tests/scripts/daily_tests_replay.input")
# The daily-test menu (sub-screen 1); a test (mode 1 stress, 2 vision): start 7, the
# coach's first-time words 8, then for each game loading 0, tutorial 6, playing 1 and the
# chart (stress 11, vision 10); after the last the unloading (stress 10, vision 11), the
# result 12; the daily-test menu again.
function(_test_states mode games chart unload out)
  set(_game "[^\n]*mode ${mode} state 0,[^\n]*\n[^\n]*mode ${mode} state 6,[^\n]*\n"
    "[^\n]*mode ${mode} state 1,[^\n]*\n[^\n]*mode ${mode} state ${chart},[^\n]*\n")
  string(CONCAT _game ${_game})
  string(REPEAT "${_game}" ${games} _games)
  set(${out} "[^\n]*mode ${mode} state 7,[^\n]*\n[^\n]*mode ${mode} state 8,[^\n]*\n${_games}"
    "[^\n]*mode ${mode} state ${unload},[^\n]*\n[^\n]*mode ${mode} state 12,[^\n]*\n"
    "[^\n]*game state 3[^\n]*sub-screen 1, overlay 0" PARENT_SCOPE)
endfunction()
_test_states(1 3 11 10 _stress)
_test_states(2 4 10 11 _vision)
string(CONCAT _want "sub-screen 1, overlay 0\n" ${_stress} "\n" ${_vision} "$")
if(NOT _lines MATCHES "${_want}")
  message(FATAL_ERROR "the replay did not pass every page of the stress and vision tests:\n${_lines}\n${_err}")
endif()
# In German the coach's words take more taps and the games start later: the same input,
# waiting for each screen, still passes every one of them.
file(REMOVE_RECURSE "${WORK_DIR}/docs")
replay_run(FRAMES 4000
  ARGS --returning-player 1 --brain-tests 2 --seed 3 --lang de
    --input "${SOURCE_DIR}/tests/scripts/daily_tests_replay.input")
if(NOT _lines MATCHES "${_want}")
  message(FATAL_ERROR "the German replay did not pass every page of the stress and vision tests:\n${_lines}\n${_err}")
endif()
