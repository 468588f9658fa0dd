# StressBus in brain training from an input file (see brainvision/replay_minigame.cmake).
set(MINIGAME StressBus)
set(MINIGAME_TAPS "431 127;134 217;168 150;200 217")
include("${CMAKE_CURRENT_LIST_DIR}/brainvision/replay_minigame.cmake")
