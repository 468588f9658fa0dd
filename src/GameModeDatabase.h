// The game modes by number (the mode classes ModeBrainTest .. ModeCrazyPlay in this
// order); player records keep per-mode values under these numbers.
#ifndef CORTEX_GAMEMODEDATABASE_H
#define CORTEX_GAMEMODEDATABASE_H

#include "Common/Singleton.h"

class NMMode;

class GameModeDatabase : public Singleton<GameModeDatabase>
{
public:
	enum GameModeName
	{
		GAMEMODE_BRAIN_TEST = 0,
		GAMEMODE_STRESS_TEST = 1,
		GAMEMODE_VISION_TEST = 2,
		GAMEMODE_FIRST_PLAY = 3,
		GAMEMODE_TEST_ONE_MINIGAME = 4,
		GAMEMODE_TEST_FOUR_MINIGAMES = 5,
		GAMEMODE_BRAIN_TRAINING = 6,
		GAMEMODE_STRESS_TRAINING = 7,
		GAMEMODE_CRAZY_PLAY = 8,
		GAMEMODE_COUNT = 9
	};

	GameModeDatabase();
	virtual ~GameModeDatabase();

	//! A new mode of that number, owned by the caller; a number outside 0..8 stops the
	//! program.
	NMMode* CreateGameMode(GameModeName name);

	//! The last mode number created.
	GameModeName m_lastCreated;
};

#endif
