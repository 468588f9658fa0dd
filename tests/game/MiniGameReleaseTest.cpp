// What a minigame leaves behind once the mode has released it: after the minigame is
// destroyed and the stage released (the modes' resource release), nothing may still hold
// a texture the driver had while the minigame ran. A holder the driver does not know of
// keeps the picture in memory for the rest of the run, past every later release.
#include "MiniGamesPlayFixture.h"

#include "3D/NMStageManager.h"
#include "Root.h"

#include <string>
#include <vector>

class MiniGameRelease : public MiniGamesPlay, public testing::WithParamInterface<const char*>
{
};

TEST_P(MiniGameRelease, NoTextureOutlivesTheMiniGameAndItsStage)
{
	const std::string name = GetParam();
	RecordingMode mode;
	MiniGamePlaying playing;
	playing.m_pOwner = &mode;
	ASSERT_TRUE(playing.LoadGame(name));
	playing.m_pMiniGame->Initialize();
	playing.SetController(MiniGamePlaying::CONTROL_PUZZLES, 100);
	playing.m_nPhase = MiniGamePlaying::PHASE_CREATE;
	playing.m_pMiniGame->SetMiniGameState(MiniGame::MGS_CreatePuzzle);
	mState->update = [&]() { playing.Update(); };
	mState->paint = [&]() { playing.Paint(); };
	// Up to the answer, every picture of the puzzle drawn at least once.
	RunUntil([&]() { return playing.m_nPhase == MiniGamePlaying::PHASE_ANSWER; }, 3000);
	Frame();
	Frame();
	mState->update = nullptr;
	mState->paint = nullptr;

	irr::video::IVideoDriver* driver = Root::GetSingleton().m_pDriver;
	std::vector<irr::video::ITexture*> held;
	for (irr::u32 i = 0; i < driver->getTextureCount(); ++i)
	{
		held.push_back(driver->getTextureByIndex(i));
		held.back()->grab();
	}
	ASSERT_FALSE(held.empty());

	MiniGameFactory::GetSingleton().DestroyMiniGame(playing.m_pMiniGame);
	playing.m_pMiniGame = nullptr;
	NMStageManager::GetSingleton().ReleaseCurrentStage();
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());

	for (irr::video::ITexture* t : held)
	{
		EXPECT_EQ(1, t->getReferenceCount()) << name << ": " << t->getName().getPath().c_str();
		t->drop();
	}
}

INSTANTIATE_TEST_SUITE_P(AllMiniGames, MiniGameRelease,
	testing::Values("Balance", "NumberHunter", "Racer", "HocusPocus", "CatchFly", "OpenSeason", "Domino",
		"MissingAnimal", "Ascending", "Balls", "CasinoChips", "Ninja", "SailorFrog", "PushOver", "NumberOrder",
		"AnimalCounter", "Cube", "Triangles", "MathLogic", "Snowflake", "BusJourney", "Traveling", "TroutRoute",
		"StressPushOver", "BugCounter", "BallMaster", "LogicHunter", "CrazyShapes", "CrazyNinja", "CrazyCatch",
		"CrazyDrive", "Square", "CubeCompare", "StressBus", "Hohiha", "SnowGazer", "FinishLine", "BallGazer"));
