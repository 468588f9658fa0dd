# The leaderboard by replayed touches on the demo data, against the stand-in web service
# loaded with the demo data's board (on a free port): opened from the main menu, logged
# in as "demo", the brain test list fetched and dragged, then back and logged out.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
set(_board "${WORK_DIR}/data/tavnet/leaderboard.txt")

# The stand-in in the background; `timeout` ends it should this script stop early.
execute_process(
  COMMAND sh -c "timeout 600 \"$1\" --port 0 --board \"$2\" --verbose >\"$3\" 2>&1 & echo $!"
    sh "${BINARY_DIR}/tools/cortex_standin" "${_board}" "${WORK_DIR}/standin.log"
  OUTPUT_VARIABLE _pid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(_port "")
foreach(_i RANGE 100)
  file(READ "${WORK_DIR}/standin.log" _log)
  if(_log MATCHES "listening on http://127.0.0.1:([0-9]+)/")
    set(_port "${CMAKE_MATCH_1}")
    break()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
endforeach()
if(NOT _port)
  execute_process(COMMAND kill ${_pid})
  message(FATAL_ERROR "the stand-in did not start:\n${_log}")
endif()
file(READ "${WORK_DIR}/data/tavnet/oconf.bar" _conf)
string(REGEX REPLACE "127.0.0.1:[0-9]+/" "127.0.0.1:${_port}/" _conf "${_conf}")
file(WRITE "${WORK_DIR}/data/tavnet/oconf.bar" "${_conf}")

replay_run(FRAMES 1300 SHOTS 610:list
  ARGS --returning-player 1 --seed 3 --input "${SOURCE_DIR}/tests/scripts/leaderboard_replay.input")
execute_process(COMMAND kill ${_pid})
file(READ "${WORK_DIR}/standin.log" _log)

# The main menu (overlay 0), the leaderboard over it (3), and the main menu again once
# logged out.
if(NOT _lines MATCHES "overlay 0[^\n]*\n([^\n]*\n)*[^\n]*overlay 3[^\n]*\n([^\n]*\n)*[^\n]*overlay 0")
  message(FATAL_ERROR "the replay did not go from the main menu through the leaderboard and back:\n${_lines}\n${_err}")
endif()
# Logged in with the typed name and password, the brain test list asked for, and logged out.
foreach(_request "f|15|[^\n]*u|demo|p|demo|" "f|12|[^\n]*l|115|" "f|17|")
  string(REPLACE "|" "[|]" _pattern "${_request}")
  if(NOT _log MATCHES "${_pattern}")
    message(FATAL_ERROR "the stand-in saw no request ${_request}:\n${_log}")
  endif()
endforeach()
# The page went through the rows of the list it received: it asked for the photo of every
# player on the board, and downloaded those the board has.
file(STRINGS "${_board}" _players REGEX "^player ")
foreach(_p ${_players})
  string(REGEX MATCH "^player ([^ ]+) [^ ]+ [^ ]+( [^ ]+)?" _m "${_p}")
  set(_name "${CMAKE_MATCH_1}")
  if(NOT _log MATCHES "f[|]70[|][^\n]*[|]${_name}[|]")
    message(FATAL_ERROR "no photo asked for ${_name}, a row of the list:\n${_log}")
  endif()
  if(CMAKE_MATCH_2 AND NOT _log MATCHES "f[|]101[|][^\n]*[|]p${_name}[|]")
    message(FATAL_ERROR "the photo of ${_name} was not downloaded:\n${_log}")
  endif()
endforeach()
