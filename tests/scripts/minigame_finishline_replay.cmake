# FinishLine in brain training from an input file (see brainvision/replay_minigame.cmake).
set(MINIGAME FinishLine)
set(MINIGAME_TAPS "133 110;240 110;240 160;293 210;186 160")
include("${CMAKE_CURRENT_LIST_DIR}/brainvision/replay_minigame.cmake")
