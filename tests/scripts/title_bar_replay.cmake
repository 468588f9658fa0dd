# The playing bar's buttons by replayed touches on the demo data: during a Cube training
# a tap on the pause sign pauses the play and another resumes it, with the music panel
# shut all along; a tap on the note beside it opens the panel while the play goes on.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
replay_run(FRAMES 420 SHOTS 250:playing 330:paused 400:panel
  ARGS --mode 6 --minigame Cube --unlock-all 1
    --input "${SOURCE_DIR}/tests/scripts/title_bar_replay.input")
string(REGEX MATCHALL "(mode state [0-9-]+|music panel [0-9]+)" _seen "${_out}")
string(REPLACE ";" "\n" _seen "${_seen}")
# The tutorial, the play, the pause and the play again with the panel shut; only then the
# panel slides in and opens, and the play runs on.
set(_want "^mode state 0\nmusic panel 0\nmode state 6\nmode state 1\nmode state 2\nmode state 1\nmusic panel 4\n"
  "music panel 1$")
string(CONCAT _want ${_want})
if(NOT _seen MATCHES "${_want}")
  message(FATAL_ERROR "the bar's taps did not act alone:\n${_seen}\n${_err}")
endif()
