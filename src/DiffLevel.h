// Difficulty band of a minigame: it sets the starting level of a training and is
// the key under which the player record keeps best results.
#ifndef CORTEX_DIFFLEVEL_H
#define CORTEX_DIFFLEVEL_H

enum MINIGAME_DIFF_ENUM
{
	LVL_EASY = 0,
	LVL_NORMAL = 1,
	LVL_HARD = 2,
	LVLCOUNT = 3,

	MINIGAME_DIFF_EASY = LVL_EASY,
	MINIGAME_DIFF_NORMAL = LVL_NORMAL,
	MINIGAME_DIFF_HARD = LVL_HARD
};

#endif
