# The music panel by replayed touches on the demo data and the demo music library: during
# a play the player opens the panel, the library and its songs, starts the third song,
# skips to the next, goes back to the play panel and closes it.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(COMMAND "${BINARY_DIR}/tools/cortex_datagen" --music "${WORK_DIR}/music" "${WORK_DIR}/data"
  RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex_datagen exited with ${_rc}\n${_err}")
endif()

set(ENV{ALSOFT_DRIVERS} null)
execute_process(
  COMMAND "${BINARY_DIR}/tools/cortex_replay" --data "${WORK_DIR}/data" --docs "${WORK_DIR}/docs"
    --mode 6 --minigame Balance --unlock-all 1 --music "${WORK_DIR}/music"
    --input "${SOURCE_DIR}/tests/scripts/music_replay.input" --frames 620
    --shot "295:${WORK_DIR}/panel.png" --shot "385:${WORK_DIR}/songs.png"
    --shot "430:${WORK_DIR}/playing.png" --shot "610:${WORK_DIR}/closed.png"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cortex_replay exited with ${_rc}\n${_out}\n${_err}")
endif()
string(REGEX MATCHALL "music panel [0-9]+, [^\n]*" _panel "${_out}")
string(REPLACE ";" "\n" _panel "${_panel}")
# Closed, sliding in, the play panel, the list, the third song playing on the play panel,
# the next song, the list again, the play panel, sliding out, closed. A song of 20 s may
# end while the panel shows and give way to the next.
set(_want "^music panel 0, not playing \nmusic panel 4, not playing \nmusic panel 1, not playing \n"
  "music panel 3, not playing \nmusic panel 1, playing Mira Lund - Blue Hour\n"
  "music panel 1, playing Northbound - Cold River\n(music panel 3, playing [^\n]*\n)+"
  "(music panel 1, playing [^\n]*\n)+(music panel 5, playing [^\n]*\n)+music panel 0, playing [^\n]*$")
string(CONCAT _want ${_want})
if(NOT _panel MATCHES "${_want}")
  message(FATAL_ERROR "the panel did not go through its states:\n${_panel}\n${_err}")
endif()
# Balance went from its tutorial to the play and stayed there: no tap reached the pause.
string(REGEX MATCHALL "game state [0-9]+, mode state [0-9-]+" _states "${_out}")
string(REPLACE ";" "\n" _states "${_states}")
if(NOT _states MATCHES "mode state 6\n[^\n]*mode state 1$")
  message(FATAL_ERROR "the play did not go on under the panel:\n${_states}")
endif()
foreach(_shot panel songs playing closed)
  if(NOT EXISTS "${WORK_DIR}/${_shot}.png")
    message(FATAL_ERROR "no screenshot ${_shot}.png")
  endif()
endforeach()
if(NOT _out MATCHES "replay ended after 620 frames")
  message(FATAL_ERROR "the replay stopped early:\n${_out}")
endif()
