# The leaderboard by replayed touches on the demo data, against the stand-in web service
# loaded with the demo data's board (on a free port): opened from the main menu, logged
# in as "demo", the brain test list fetched and dragged, then back and logged out. Then
# the same replay again against a stand-in that holds every answer 2 s: the stepped clock
# waits for the replies, so the frames are the same.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
set(_shots 470:login 490:asked 520:photos 550:more 610:list 700:dragged 900:menu)

# _leaderboard_run(DELAY): the replay on fresh demo data against a stand-in answering
# after DELAY ms. Sets in the caller _lines, _err and _log (the stand-in's requests), and
# _hashes, the screenshots' hashes in the order of _shots.
function(_leaderboard_run _delay)
  replay_datagen()
  set(_board "${WORK_DIR}/data/tavnet/leaderboard.txt")
  # The stand-in in the background; `timeout` ends it should this script stop early.
  execute_process(
    COMMAND sh -c "timeout 600 \"$1\" --port 0 --board \"$2\" --delay $4 --verbose >\"$3\" 2>&1 & echo $!"
      sh "${BINARY_DIR}/tools/cortex_standin" "${_board}" "${WORK_DIR}/standin.log" ${_delay}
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

  replay_run(FRAMES 1000 SHOTS ${_shots}
    ARGS --returning-player 1 --seed 3 --input "${SOURCE_DIR}/tests/scripts/leaderboard_replay.input")
  execute_process(COMMAND kill ${_pid})
  file(READ "${WORK_DIR}/standin.log" _log)
  set(_hashes)
  foreach(_s ${_shots})
    string(REGEX REPLACE "^[^:]*:" "" _name "${_s}")
    file(SHA256 "${WORK_DIR}/${_name}.png" _h)
    list(APPEND _hashes "${_name}:${_h}")
  endforeach()
  set(_lines "${_lines}" PARENT_SCOPE)
  set(_err "${_err}" PARENT_SCOPE)
  set(_log "${_log}" PARENT_SCOPE)
  set(_hashes "${_hashes}" PARENT_SCOPE)
endfunction()

_leaderboard_run(0)
set(_board "${WORK_DIR}/data/tavnet/leaderboard.txt")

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

# The slow service: every frame the same, and the same requests made.
set(_fastLines "${_lines}")
set(_fastHashes "${_hashes}")
string(REGEX MATCHALL "(GET|POST) [^\n]*" _fastRequests "${_log}")
_leaderboard_run(2000)
if(NOT _lines STREQUAL _fastLines)
  message(FATAL_ERROR "the replay went otherwise with slow replies:\n${_fastLines}\n--- slow:\n${_lines}")
endif()
foreach(_fast _slow IN ZIP_LISTS _fastHashes _hashes)
  if(NOT _fast STREQUAL _slow)
    message(FATAL_ERROR "the screenshot ${_fast} differs with slow replies (${_slow}); the slow run is in ${WORK_DIR}")
  endif()
endforeach()
string(REGEX MATCHALL "(GET|POST) [^\n]*" _slowRequests "${_log}")
if(NOT _slowRequests STREQUAL _fastRequests)
  message(FATAL_ERROR "other requests with slow replies:\n${_fastRequests}\n--- slow:\n${_slowRequests}")
endif()
