# The music panel by replayed touches on the demo data and the demo music library: during
# a play the player opens the panel, the library and its songs, starts the third song,
# skips to the next, goes back to the play panel and closes it.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen(--music "${WORK_DIR}/music")
replay_run(FRAMES 620 SHOTS 295:panel 385:songs 430:playing 610:closed
  ARGS --mode 6 --minigame Balance --unlock-all 1 --music "${WORK_DIR}/music"
    --input "${SOURCE_DIR}/tests/scripts/music_replay.input")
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
