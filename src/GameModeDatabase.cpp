/*
 * Turns a mode number into a new mode object on the heap and hands it over without keeping a
 * pointer; what stays behind is the number, in m_lastCreated.
 */
#include "GameModeDatabase.h"

#include "Common/Assert.h"
#include "GameMode/ModeBrainTest.h"
#include "GameMode/ModeBrainTraining.h"
#include "GameMode/ModeCrazyPlay.h"
#include "GameMode/ModeFirstPlay.h"
#include "GameMode/ModeStressTraining.h"
#include "GameMode/ModeStressTest.h"
#include "GameMode/ModeVisionTest.h"
#include "GameMode/ModeTestOneMiniGame.h"


GameModeDatabase::GameModeDatabase()
	: m_lastCreated(GAMEMODE_BRAIN_TEST)
{
}

GameModeDatabase::~GameModeDatabase() = default;

NMMode* GameModeDatabase::CreateGameMode(GameModeName name)
{
	// Stored before the switch, so a mode's constructor that reads m_lastCreated already finds its
	// own number there.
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
		return new ModeStressTest(name);
	case GAMEMODE_VISION_TEST:
		return new ModeVisionTest(name);
	case GAMEMODE_FIRST_PLAY:
		return new ModeFirstPlay(name);
	case GAMEMODE_BRAIN_TRAINING:
		return new ModeBrainTraining(name);
	case GAMEMODE_STRESS_TRAINING:
		return new ModeStressTraining(name);
	case GAMEMODE_CRAZY_PLAY:
		return new ModeCrazyPlay(name);
	// A number added to the enum needs a case of its own above; without one it ends in this
	// assertion.
	default:
		NM_ASSERT(0);
		return nullptr;
	}
}
