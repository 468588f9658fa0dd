# A brain test from the daily-test menu by replayed touches and keys on the demo data:
# the coach's question, the progress screen, five games each with its chart, the brain
# result, the charts and the remark, back to the daily-test menu, without a crash.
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
    --returning-player 1 --seed 3 --input "${SOURCE_DIR}/tests/scripts/brain_test_replay.input"
    --frames 3300 --shot "450:${WORK_DIR}/question.png" --shot "580:${WORK_DIR}/progress.png"
    --shot "860:${WORK_DIR}/chart.png" --shot "2800:${WORK_DIR}/result.png"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex_replay exited with ${_rc}\n${_out}\n${_err}")
endif()
# The lines hold semicolons, which would split the list of matches.
string(REPLACE ";" "," _plain "${_out}")
string(REGEX MATCHALL "frame [0-9]+: game state [0-9]+[^\n]*" _lines "${_plain}")
string(REPLACE ";" "\n" _lines "${_lines}")
# The daily-test menu (sub-screen 1); the brain test (mode 0): question 8, progress 9,
# then for each game loading 0, tutorial 6, playing 1 and chart 10; after the fifth the
# unloading 11, the result 12, the charts 17, the remark 19; the daily-test menu again.
set(_game "[^\n]*mode 0 state 9,[^\n]*\n[^\n]*mode 0 state 0,[^\n]*\n[^\n]*mode 0 state 6,[^\n]*\n[^\n]*mode 0 state 1,[^\n]*\n[^\n]*mode 0 state 10,[^\n]*\n")
set(_want "sub-screen 1, overlay 0\n[^\n]*mode 0 state 7,[^\n]*\n[^\n]*mode 0 state 8,[^\n]*\n"
  "${_game}${_game}${_game}${_game}${_game}"
  "[^\n]*mode 0 state 11,[^\n]*\n[^\n]*mode 0 state 12,[^\n]*\n[^\n]*mode 0 state 17,[^\n]*\n"
  "[^\n]*mode 0 state 19,[^\n]*\n[^\n]*game state 3[^\n]*sub-screen 1, overlay 0")
string(CONCAT _want ${_want})
if(NOT _lines MATCHES "${_want}")
  message(FATAL_ERROR "the replay did not pass every page of the brain test:\n${_lines}\n${_err}")
endif()
if(NOT _out MATCHES "replay ended after 3300 frames")
  message(FATAL_ERROR "the replay stopped early:\n${_out}")
endif()
foreach(_shot question progress chart result)
  if(NOT EXISTS "${WORK_DIR}/${_shot}.png")
    message(FATAL_ERROR "no screenshot ${_shot}.png")
  endif()
endforeach()
