# The daily tests' replay in German: the coach's words take more taps and the games start
# later; the same input, waiting for each screen, still passes every one of them.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
replay_run(FRAMES 4000
  ARGS --returning-player 1 --brain-tests 2 --seed 3 --lang de
    --input "${SOURCE_DIR}/tests/scripts/daily_tests_replay.input")
include("${CMAKE_CURRENT_LIST_DIR}/common/daily_tests.cmake")
if(NOT _lines MATCHES "${_want}")
  message(FATAL_ERROR "the German replay did not pass every page of the stress and vision tests:\n${_lines}\n${_err}")
endif()
