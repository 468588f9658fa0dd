# SnowGazer in brain training from an input file (see brainvision/replay_minigame.cmake).
set(MINIGAME SnowGazer)
set(MINIGAME_TAPS "157 280;323 280")
include("${CMAKE_CURRENT_LIST_DIR}/brainvision/replay_minigame.cmake")
