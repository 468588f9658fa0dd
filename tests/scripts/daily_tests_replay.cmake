# The stress and the vision test from the daily-test menu by replayed touches and keys on
# the demo data, for a player whom two earlier brain tests opened them: the coach's
# first-time words, every game with its chart, the result page left by its confirm, back
# to the daily-test menu each time, without a crash.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
replay_run(FRAMES 3880 SHOTS 540:stress_coach 940:stress_chart 1840:stress_result 3800:vision_result
  ARGS --returning-player 1 --brain-tests 2 --seed 3
    --input "${SOURCE_DIR}/tests/scripts/daily_tests_replay.input")
include("${CMAKE_CURRENT_LIST_DIR}/common/daily_tests.cmake")
if(NOT _lines MATCHES "${_want}")
  message(FATAL_ERROR "the replay did not pass every page of the stress and vision tests:\n${_lines}\n${_err}")
endif()
