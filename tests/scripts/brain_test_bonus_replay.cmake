# The brain test replayed by a returning player whose last past test left each of its
# games at level 22: the same play that lowers a fresh player's brain still ends over the
# first bonus game's line, so the result opens the bonus game's unlock page (mode 0
# state 15) before the charts.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
replay_run(FRAMES 3400
  ARGS --returning-player 1 --brain-tests 2 --brain-level 22 --seed 3
    --input "${SOURCE_DIR}/tests/scripts/brain_test_replay.input")
if(NOT _lines MATCHES "mode 0 state 12,[^\n]*\n([^\n]*mode 0 state 1[34],[^\n]*\n)*[^\n]*mode 0 state 15,[^\n]*\n[^\n]*mode 0 state 17,")
  message(FATAL_ERROR "no bonus unlock page after the result:\n${_lines}\n${_err}")
endif()
