# The charts and options pages by replayed touches on the demo data: a returning player
# opens the brain, stress, vision and statistics charts, then in the options chooses a
# coach, touches a language and creates a profile up to its name page, without a crash.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
replay_run(FRAMES 2600 SHOTS 471:brain 1671:coach 2581:name
  ARGS --returning-player 1 --seed 3 --input "${SOURCE_DIR}/tests/scripts/profile_pages_replay.input")
# The main menu's charts (sub-screen 3), back to the main menu, then the options (4).
if(NOT _lines MATCHES "sub-screen 3[^\n]*\n[^\n]*sub-screen 0[^\n]*\n[^\n]*sub-screen 4")
  message(FATAL_ERROR "the replay did not go through the charts and the options:\n${_lines}\n${_err}")
endif()
