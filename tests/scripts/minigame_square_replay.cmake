# Square in brain training from an input file (see brainvision/replay_minigame.cmake).
set(MINIGAME Square)
set(MINIGAME_TAPS "431 160;140 120;200 90;260 150")
include("${CMAKE_CURRENT_LIST_DIR}/brainvision/replay_minigame.cmake")
