# Hohiha in brain training from an input file (see brainvision/replay_minigame.cmake).
set(MINIGAME Hohiha)
set(MINIGAME_TAPS "169 172;329 172;249 150")
include("${CMAKE_CURRENT_LIST_DIR}/brainvision/replay_minigame.cmake")
