# The catalogue by replayed touches on the demo data: opened from the main menu's
# catalogue button, its tabs, a drag of the covers, a game's page, the buy link (no server
# answers, so it fails and its alert is closed), the feedback form refusing an empty
# review, and the back button to the main menu.
include("${CMAKE_CURRENT_LIST_DIR}/common/replay.cmake")
replay_datagen()
# Servers nobody listens on, so no link resolves and nothing opens beside the game.
file(WRITE "${WORK_DIR}/data/igpservers"
  "Catalogue: 127.0.0.1:1\nRedirect: 127.0.0.1:1\nHost header: 127.0.0.1\nProbe: 127.0.0.1:1\n")

# The link the game's page asks for is an information line of the catalogue.
set(ENV{CORTEX_LOG} catalogue)
replay_run(FRAMES 990 SHOTS 420:icons 530:info 710:picker 835:review
  ARGS --returning-player 1 --unlock-all 1 --seed 3
    --input "${SOURCE_DIR}/tests/scripts/catalogue_replay.input")
# The main menu (3), the catalogue (5), the main menu again.
if(NOT _lines MATCHES "game state 3[^\n]*\n[^\n]*game state 5[^\n]*\n[^\n]*game state 3")
  message(FATAL_ERROR "the replay did not go from the main menu through the catalogue and back:\n${_lines}\n${_err}")
endif()
if(NOT _out MATCHES "BuyLink: http://127.0.0.1:1/redir/[?]from=KZVO&op=IPHO&pp=1&game=")
  message(FATAL_ERROR "the game's page asked for no store link:\n${_out}")
endif()
