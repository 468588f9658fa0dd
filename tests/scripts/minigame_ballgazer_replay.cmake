# BallGazer in brain training from an input file (see brainvision/replay_minigame.cmake).
set(MINIGAME BallGazer)
set(MINIGAME_TAPS "152 281;211 281;269 281;328 281")
include("${CMAKE_CURRENT_LIST_DIR}/brainvision/replay_minigame.cmake")
