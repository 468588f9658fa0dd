# A new profile's first play by replayed touches, typing and keys on the demo data: a
# returning player makes a profile from the options (editor, name, birthday, save), and
# its first play goes through five games, the brain result, the rank, the unlocked games
# and the coach choice back to the main menu, without a crash.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
replay_run(FRAMES 4300 SHOTS 860:editor 3100:rank 3640:unlock 3930:coach
  ARGS --returning-player 1 --seed 3 --input "${SOURCE_DIR}/tests/scripts/first_play_replay.input")
# The options (sub-screen 4); first play (mode 3): the introduction 7, then for each game
# progress 8, loading 0, tutorial 6 and playing 1; the result 9, the rank 10, the
# unlocked games 11, the coach choice 14; the main menu again.
set(_game "[^\n]*mode 3 state 8,[^\n]*\n[^\n]*mode 3 state 0,[^\n]*\n[^\n]*mode 3 state 6,[^\n]*\n[^\n]*mode 3 state 1,[^\n]*\n")
set(_want "sub-screen 4, overlay 0\n[^\n]*mode 3 state 7,[^\n]*\n"
  "${_game}${_game}${_game}${_game}${_game}"
  "[^\n]*mode 3 state 9,[^\n]*\n[^\n]*mode 3 state 10,[^\n]*\n[^\n]*mode 3 state 11,[^\n]*\n"
  "[^\n]*mode 3 state 14,[^\n]*\n[^\n]*game state 3[^\n]*sub-screen 0, overlay 0")
string(CONCAT _want ${_want})
if(NOT _lines MATCHES "${_want}")
  message(FATAL_ERROR "the replay did not pass every page of the first play:\n${_lines}\n${_err}")
endif()
# The five games are the first of each category, five different ones.
string(REGEX MATCHALL "mode 3 state 1, minigame [A-Za-z]+" _played "${_lines}")
list(REMOVE_DUPLICATES _played)
list(LENGTH _played _count)
if(NOT _count EQUAL 5)
  message(FATAL_ERROR "the first play did not play five different games: ${_played}")
endif()
# Each page waits for its own tap: the rank is shown for more than 150 frames (its
# show lasts about 4 seconds, then the confirm is tapped).
string(REGEX MATCH "frame ([0-9]+): [^\n]*mode 3 state 10," _m "${_lines}")
set(_rank ${CMAKE_MATCH_1})
string(REGEX MATCH "frame ([0-9]+): [^\n]*mode 3 state 11," _m "${_lines}")
math(EXPR _shown "${CMAKE_MATCH_1} - ${_rank}")
if(_shown LESS 150)
  message(FATAL_ERROR "the rank page was left after ${_shown} frames, before its confirm was tapped")
endif()
# The second slot's record holds the typed name cut to eight letters (UTF-32).
file(READ "${WORK_DIR}/docs/save2.nm" _save HEX)
if(NOT _save MATCHES "410000006c0000006500000078000000610000006e000000640000007200000000000000")
  message(FATAL_ERROR "save2.nm does not hold the name \"Alexandr\"")
endif()
