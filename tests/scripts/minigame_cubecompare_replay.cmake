# CubeCompare in brain training from an input file (see brainvision/replay_minigame.cmake).
set(MINIGAME CubeCompare)
set(MINIGAME_TAPS "240 113;240 173;240 233")
include("${CMAKE_CURRENT_LIST_DIR}/brainvision/replay_minigame.cmake")
