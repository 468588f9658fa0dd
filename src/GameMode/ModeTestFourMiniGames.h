// The four-minigame developer mode lives beside the one-minigame mode.
#include "GameMode/ModeTestOneMiniGame.h"
