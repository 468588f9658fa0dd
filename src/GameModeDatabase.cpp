#include "GameModeDatabase.h"

#include "Common/Assert.h"
#include "GameMode/ModeBrainTest.h"
#include "GameMode/ModeFirstPlay.h"
#include "GameMode/ModeTestOneMiniGame.h"

#include <cstdio>

GameModeDatabase::GameModeDatabase()
	: m_lastCreated(GAMEMODE_BRAIN_TEST)
{
}

GameModeDatabase::~GameModeDatabase() = default;

NMMode* GameModeDatabase::CreateGameMode(GameModeName name)
{
	m_lastCreated = name;
	switch (name)
	{
	case GAMEMODE_TEST_ONE_MINIGAME:
		return new ModeTestOneMiniGame(name);
	case GAMEMODE_TEST_FOUR_MINIGAMES:
		return new ModeTestFourMiniGames(name);
	case GAMEMODE_BRAIN_TEST:
		return new ModeBrainTest(name);
	case GAMEMODE_STRESS_TEST:
	case GAMEMODE_VISION_TEST:
	case GAMEMODE_FIRST_PLAY:
		return new ModeFirstPlay(name);
	case GAMEMODE_BRAIN_TRAINING:
	case GAMEMODE_STRESS_TRAINING:
	case GAMEMODE_CRAZY_PLAY:
		std::printf("GameModeDatabase: mode %d is not available yet\n", (int)name);
		return nullptr;
	default:
		NM_ASSERT(0);
		return nullptr;
	}
}
