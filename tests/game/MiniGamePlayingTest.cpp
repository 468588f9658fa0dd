// The playing driver with a fake minigame, the placeholder minigame in a headless run,
// the tutorial runner and the test modes.
#include "MiniGameFixture.h"
#include "RecordingMode.h"

#include "GameMode/MiniGamePlaying.h"
#include "GameMode/MiniGameTutorial.h"
#include "GameMode/ModeTestOneMiniGame.h"
#include "MiniGame/MiniGameNotFound.h"
#include "MiniGame/TutoCursor.h"

namespace
{
	// The driver is wired by hand here: the fake goes straight into m_pMiniGame without LoadGame,
	// so the factory does not know it and the fixture itself has to free it.
	class MiniGamePlayingTest : public MiniGameFixture
	{
	protected:
		void SetUp() override
		{
			MiniGameFixture::SetUp();
			mGame = new FakeMiniGame;
			mPlaying.m_pMiniGame = mGame;
			mPlaying.m_name = "Balance";
			mPlaying.m_pOwner = &mMode;
			// A play without a limit would end at once.
			mPlaying.SetController(MiniGamePlaying::CONTROL_PUZZLES, 100);
		}

		void TearDown() override
		{
			// The driver is a member and outlives this function, so its pointer is cleared before
			// the fake goes. Tests that put another minigame into m_pMiniGame still get their fake
			// freed, since mGame keeps it.
			mPlaying.m_pMiniGame = nullptr;
			delete mGame;
			MiniGameFixture::TearDown();
		}

		//! Runs the countdown through (one step a frame once due).
		void FinishCountdown()
		{
			// The first countdown frame resets the clock, so a lapse set before it would be lost.
			// That frame runs at 0 and the jump to 5000 follows, which makes all four steps due.
			GameHelper::m_stateLapse = 0;
			mPlaying.Update();
			GameHelper::m_stateLapse = 5000;
			for (int i = 0; i < 4 && mPlaying.m_nPhase == MiniGamePlaying::PHASE_COUNTDOWN; ++i)
				mPlaying.Update();
			// A failed ASSERT in a helper returns from the helper alone; the calling test carries
			// on.
			ASSERT_EQ(MiniGamePlaying::PHASE_CREATE, mPlaying.m_nPhase);
		}

		//! Frames until the driver reports the end; -1 when it has not within max.
		int FramesToFinish(int max)
		{
			for (int i = 1; i <= max; ++i)
				if (mPlaying.Update())
					return i;
			return -1;
		}

		FakeMiniGame* mGame = nullptr;
		RecordingMode mMode;
		MiniGamePlaying mPlaying;
	};
}

TEST_F(MiniGamePlayingTest, CountdownStepsAt200_750_1300_1850ms)
{
	// A lapse that jumps far ahead plays one step per frame.
	struct Step { unsigned int lapse; int status; };
	// The lapses sit on both sides of each threshold: 199 still shows status 0 and 200 shows 1,
	// 749 still 1 and 750 shows 2, 1299 still 2 and 1300 shows 3.
	const Step steps[] = {{0, 0}, {199, 0}, {200, 1}, {749, 1}, {750, 2}, {1299, 2}, {1300, 3}, {1849, 3}};
	for (const Step& s : steps)
	{
		GameHelper::m_stateLapse = s.lapse;
		mPlaying.Update();
		EXPECT_EQ(s.status, MiniGamePlaying::s_play321Status) << s.lapse;
		EXPECT_EQ(MiniGamePlaying::PHASE_COUNTDOWN, mPlaying.m_nPhase);
		if (s.lapse == 0)
			GameHelper::m_stateLapse = 0;  // the first frame resets the clock
	}
	// The fourth step also ends the countdown: the same Update moves the driver to PHASE_CREATE
	// and puts the minigame into MGS_CreatePuzzle, with no frame in between.
	GameHelper::m_stateLapse = 1850;
	mPlaying.Update();
	EXPECT_EQ(4, MiniGamePlaying::s_play321Status);
	EXPECT_EQ(MiniGamePlaying::PHASE_CREATE, mPlaying.m_nPhase);
	EXPECT_EQ(MiniGame::MGS_CreatePuzzle, mGame->GetMiniGameState());
	// The female voice (coach 0): three, two, one, go.
	const std::vector<std::string> voices = {"Play 98 1", "Play 97 1", "Play 96 1", "Play 99 1"};
	// Other sounds share the log, so the four voice calls are picked out first. Comparing the
	// whole list then checks their order as well as their number.
	std::vector<std::string> got;
	for (const std::string& c : mSound.calls)
		if (c == "Play 98 1" || c == "Play 97 1" || c == "Play 96 1" || c == "Play 99 1")
			got.push_back(c);
	EXPECT_EQ(voices, got);
	EXPECT_EQ(3, mSound.Count("Play 50 1"));
	EXPECT_EQ(1, mSound.Count("Play 32 1"));
}

TEST_F(MiniGamePlayingTest, ALapseJumpPlaysOneStepAFrame)
{
	GameHelper::m_stateLapse = 0;
	mPlaying.Update();
	// 2000 lies past all four thresholds (200, 750, 1300, 1850). A driver that caught up in one go
	// would show status 4 after this Update; one step per frame shows 1.
	GameHelper::m_stateLapse = 2000;
	mPlaying.Update();
	EXPECT_EQ(1, MiniGamePlaying::s_play321Status);
	for (int want : {2, 3, 4})
	{
		mPlaying.Update();
		EXPECT_EQ(want, MiniGamePlaying::s_play321Status);
	}
	EXPECT_EQ(MiniGamePlaying::PHASE_CREATE, mPlaying.m_nPhase);

	// A mode's restart sets the phase back to 0: the countdown starts over.
	mPlaying.m_nPhase = MiniGamePlaying::PHASE_COUNTDOWN;
	// The clock still holds a late lapse and the status still stands at 4 from the finished
	// countdown. The first frame must clear both, or the new countdown would start in the middle.
	GameHelper::m_stateLapse = 2000;
	mPlaying.Update();
	EXPECT_EQ(0u, GameHelper::m_stateLapse);
	EXPECT_EQ(0, MiniGamePlaying::s_play321Status);
	EXPECT_EQ(MiniGamePlaying::PHASE_COUNTDOWN, mPlaying.m_nPhase);
}

TEST_F(MiniGamePlayingTest, PuzzleCountEndsAfterTheLastCheck)
{
	mPlaying.SetController(MiniGamePlaying::CONTROL_PUZZLES, 3);
	FinishCountdown();
	// Entries written during the countdown are dropped, so that the log begins with the first
	// puzzle.
	mGame->log.clear();
	// Each puzzle: create, show, answer, check; the third check ends the count.
	int frames = 0;
	// The cap of 100 frames turns a driver that gets stuck into a failed check instead of an
	// endless loop.
	while (mPlaying.m_nPhase != MiniGamePlaying::PHASE_TIME_OVER && frames < 100)
	{
		mPlaying.Update();
		++frames;
	}
	// Three puzzles of four frames make 12. The frame of the third check also takes the limit from
	// 1 to 0 and enters the time-over phase, so no further frame is counted.
	EXPECT_EQ(12, frames);
	EXPECT_EQ(0, mPlaying.m_nLimit);
	EXPECT_EQ(3, mMode.scored);
	EXPECT_EQ(1, mSound.Count("Play 54 0"));
	EXPECT_FALSE(mPlaying.Update());  // the time-over counter is 0: over next frame
	EXPECT_EQ(MiniGamePlaying::PHASE_FINISHED, mPlaying.m_nPhase);
	// The end takes two more frames: one moves to PHASE_FINISHED and still returns false, the next
	// returns true.
	EXPECT_TRUE(mPlaying.Update());
	EXPECT_EQ(1, mSound.Count("Stop 12"));
	EXPECT_EQ(1, mSound.Count("Stop 7"));
	// Five entries for the four frames of a puzzle, as U3 comes twice: the create frame runs on
	// into the show phase.
	const std::vector<std::string> first = {"U2", "U3", "U3", "U4", "U6"};
	EXPECT_EQ(first, std::vector<std::string>(mGame->log.begin(), mGame->log.begin() + 5));
}

TEST_F(MiniGamePlayingTest, TimeControlRunsOutBetweenAnswers)
{
	mPlaying.SetController(MiniGamePlaying::CONTROL_TIME, 20000);
	FinishCountdown();
	// The limit falls by this interval at each Update, the create frame included: 20000 becomes
	// 19000 and then 18000.
	gRealTimeInterval = 1000;
	mGame->answer = 0;  // the player takes his time
	mPlaying.Update();  // create, then the show phase counts
	EXPECT_EQ(19000, mPlaying.m_nLimit);
	mPlaying.Update();  // show
	EXPECT_EQ(18000, mPlaying.m_nLimit);
	for (int i = 0; i < 3; ++i)
		mPlaying.Update();
	EXPECT_EQ(15000, mPlaying.m_nLimit);
	EXPECT_EQ(8, mAvatars->m_nLastAnim);  // hurry once 15 s are left
	EXPECT_EQ(1, mPlaying.m_nAvatarAnimFlag);
	// 15000 less 14 frames of 1000 leaves 1000, which is still enough to play on.
	for (int i = 0; i < 14; ++i)
		mPlaying.Update();
	EXPECT_EQ(1000, mPlaying.m_nLimit);
	EXPECT_EQ(MiniGamePlaying::PHASE_ANSWER, mPlaying.m_nPhase);
	// 1000 - 900 = 100. Time over comes with a small rest on the limit, not at exactly 0.
	gRealTimeInterval = 900;
	mPlaying.Update();
	EXPECT_EQ(100, mPlaying.m_nLimit);
	EXPECT_EQ(MiniGamePlaying::PHASE_TIME_OVER, mPlaying.m_nPhase);
	// The phase that was cut off is kept in m_nSavedPhase. Here it is the answer phase, because
	// the player had not answered yet.
	EXPECT_EQ(MiniGamePlaying::PHASE_ANSWER, mPlaying.m_nSavedPhase);
	EXPECT_EQ(1000, mPlaying.m_nTimeOverCounter);
	// The time-over counter starts at 1000 under time control, where the puzzle count had 0. The
	// first 600 leaves 400, so the phase holds; the second uses it up and the phase becomes
	// finished.
	gRealTimeInterval = 600;
	EXPECT_FALSE(mPlaying.Update());
	EXPECT_EQ(MiniGamePlaying::PHASE_TIME_OVER, mPlaying.m_nPhase);
	EXPECT_FALSE(mPlaying.Update());
	EXPECT_EQ(MiniGamePlaying::PHASE_FINISHED, mPlaying.m_nPhase);
	EXPECT_TRUE(mPlaying.Update());
}

TEST_F(MiniGamePlayingTest, TimeOverWaitsForAPendingAnswer)
{
	mPlaying.SetController(MiniGamePlaying::CONTROL_TIME, 10000);
	FinishCountdown();
	mGame->check = 0;  // the result stays on screen
	mPlaying.Update();  // create
	mPlaying.Update();  // show
	mPlaying.Update();  // answer: right
	ASSERT_EQ(MiniGamePlaying::PHASE_CHECK, mPlaying.m_nPhase);
	// The time is nearly gone while an answer is still being shown. The pending ANSWER_RIGHT holds
	// the time-over phase back, so the player sees the result of a puzzle solved in time.
	mPlaying.m_nLimit = 150;
	mPlaying.Update();
	mPlaying.Update();
	EXPECT_EQ(MiniGamePlaying::PHASE_CHECK, mPlaying.m_nPhase);
	EXPECT_EQ(ANSWER_RIGHT, mGame->m_nAnswerResult);
	mGame->check = 1;
	mPlaying.Update();  // check over: the next puzzle clears the result
	EXPECT_EQ(MiniGamePlaying::PHASE_TIME_OVER, mPlaying.m_nPhase);
	// The check had already moved on to the next puzzle when time over cut in, so the saved phase
	// is the create phase and not the check.
	EXPECT_EQ(MiniGamePlaying::PHASE_CREATE, mPlaying.m_nSavedPhase);
}

TEST_F(MiniGamePlayingTest, SlowPuzzleAnimationOnlyWithoutHurry)
{
	// Four frames of 3000 leave 48000 of the 60000, far above the 15 s at which the hurry
	// animation would take over. Animation 9 can therefore come just from the time spent on this
	// puzzle.
	mPlaying.SetController(MiniGamePlaying::CONTROL_TIME, 60000);
	FinishCountdown();
	mGame->answer = 0;
	gRealTimeInterval = 3000;
	mPlaying.Update();  // create
	mPlaying.Update();  // show: 3000
	mPlaying.Update();  // 6000
	mPlaying.Update();  // 9000 > 8000
	EXPECT_EQ(9, mAvatars->m_nLastAnim);
	// The flag tells which animation was started: 1 for the hurry, 2 for the slow puzzle.
	EXPECT_EQ(2, mPlaying.m_nAvatarAnimFlag);
}

TEST_F(MiniGamePlayingTest, LivesEndOnlyWhenTheNextPuzzleWouldStart)
{
	// Under this control the end depends on the minigame's m_nCrazyLife, so a limit of 0 does not
	// stop the play.
	mPlaying.SetController(MiniGamePlaying::CONTROL_LIVES, 0);
	FinishCountdown();
	mPlaying.Update();  // create
	mPlaying.Update();  // show
	mGame->m_nCrazyLife = 0;  // the last life went in this answer
	mPlaying.Update();  // answer
	EXPECT_EQ(MiniGamePlaying::PHASE_CHECK, mPlaying.m_nPhase);
	// One Update completes the check, scores the puzzle and goes straight to PHASE_FINISHED,
	// without a stay in the time-over phase. The last answer is thus still counted in
	// mMode.scored.
	EXPECT_FALSE(mPlaying.Update());  // check completes, then the end
	EXPECT_EQ(MiniGamePlaying::PHASE_FINISHED, mPlaying.m_nPhase);
	EXPECT_EQ(1, mSound.Count("Play 54 0"));
	EXPECT_EQ(1, mMode.scored);
	EXPECT_TRUE(mPlaying.Update());
}

TEST_F(MiniGamePlayingTest, StageMusicPlaysOnAndTicksNearTheEnd)
{
	EXPECT_EQ(145, MiniGamePlaying::GetStageMusic(12));
	EXPECT_EQ(140, MiniGamePlaying::GetStageMusic(19));
	// Stages 0 and 1 have no music of their own, which the function reports as -1.
	EXPECT_EQ(-1, MiniGamePlaying::GetStageMusic(0));
	EXPECT_EQ(-1, MiniGamePlaying::GetStageMusic(1));
	mPlaying.SetController(MiniGamePlaying::CONTROL_TIME, 8000);
	FinishCountdown();
	mGame->answer = 0;
	mPlaying.Update();
	mPlaying.Update();
	mPlaying.Update();
	EXPECT_EQ(1, mSound.Count("Play 145 -1"));  // Balance plays on stage 12
	// The sounds near the end appear after a Paint. The first one starts sound 0; once the limit
	// is down to 3000, the next Paint stops it and plays sound 12 in its place.
	mPlaying.Paint();
	EXPECT_EQ(1, mSound.Count("Play 0 -1"));
	mPlaying.m_nLimit = 3000;
	mPlaying.Paint();
	EXPECT_EQ(1, mSound.Count("Stop 0"));
	EXPECT_EQ(1, mSound.Count("Play 12 1"));
}

TEST_F(MiniGamePlayingTest, LoadGameGivesAFreshMinigameAtTheLevel)
{
	// The fake leaves the driver before LoadGame fills the pointer. It is not lost, as mGame still
	// holds it for TearDown.
	mPlaying.m_pMiniGame = nullptr;
	NMMode::s_lockLvl = -1;
	mPlaying.m_nLevel = 40;
	// An unknown name is no failure for LoadGame: it returns true with the placeholder loaded, and
	// the level set beforehand is handed on to it.
	ASSERT_TRUE(mPlaying.LoadGame("Nowhere"));
	EXPECT_NE(nullptr, dynamic_cast<MiniGameNotFound*>(mPlaying.m_pMiniGame));
	EXPECT_EQ(40, mPlaying.m_pMiniGame->m_nCurLevel);
	mPlaying.SetGameLevel(70);
	EXPECT_EQ(70, mPlaying.m_pMiniGame->m_nCurLevel);
	// A lock level other than -1 wins over the level asked for: 70 is requested, 5 is set. With -1
	// the request goes through as it stands.
	NMMode::s_lockLvl = 5;
	mPlaying.SetGameLevel(70);
	EXPECT_EQ(5, mPlaying.m_pMiniGame->m_nCurLevel);
	// This minigame came from the factory, so it goes back there instead of being deleted.
	mFactory->DestroyMiniGame(mPlaying.m_pMiniGame);
	mPlaying.m_pMiniGame = nullptr;
}

// ---------------------------------------------------------------- the placeholder

TEST_F(MiniGamePlayingTest, PlaceholderPlaysThroughItsStatesHeadless)
{
	mPlaying.m_pMiniGame = nullptr;
	Mount();
	ASSERT_TRUE(mPlaying.LoadGame(""));
	MiniGameNotFound* mg = dynamic_cast<MiniGameNotFound*>(mPlaying.m_pMiniGame);
	ASSERT_NE(nullptr, mg);
	mg->Initialize();
	// Initialize is called twice on purpose; the second call must leave the placeholder usable.
	mg->Initialize();
	EXPECT_TRUE(mg->m_bInitialized);
	mPlaying.SetController(MiniGamePlaying::CONTROL_PUZZLES, 4);
	std::vector<int> states;
	bool done = false;
	for (int frame = 0; frame < 40 && !done; ++frame)
	{
		// The lapse is set again in every frame because the first countdown frame resets it to 0,
		// which would leave the later steps waiting.
		GameHelper::m_stateLapse = 5000;
		done = mPlaying.Update();
		mPlaying.Paint();
		// A state is noted when it differs from the last one, so the list shows the path through
		// the states and not how long each lasted.
		if (states.empty() || states.back() != mg->GetMiniGameState())
			states.push_back(mg->GetMiniGameState());
		EXPECT_EQ(ANSWER_NONE, mg->m_nAnswerResult);
	}
	EXPECT_TRUE(done);
	EXPECT_EQ(4, mMode.scored);
	// states[0] belongs to the countdown and is left out. From there one puzzle runs 2, 3, 4, 6,
	// and the second 2 shows the next puzzle starting.
	EXPECT_EQ(2, states[1]);
	EXPECT_EQ(3, states[2]);
	EXPECT_EQ(4, states[3]);
	EXPECT_EQ(6, states[4]);
	EXPECT_EQ(2, states[5]);
	mg->Release();
	EXPECT_TRUE(mg->m_bReleased);
	mFactory->DestroyMiniGame(mg);
	mPlaying.m_pMiniGame = nullptr;
}

// ---------------------------------------------------------------- the tutorial

TEST_F(MiniGamePlayingTest, TutorialRunsPuzzlesAtRisingLevelsWithTheHand)
{
	MiniGameTutorial tutorial;
	tutorial.m_name = "Square";
	tutorial.m_pOwner = &mMode;
	// Reset just asks for a new minigame. The first Update after it creates the minigame and moves
	// on to PHASE_CREATE, so m_pMiniGame must not be used before that.
	tutorial.Reset();
	EXPECT_EQ(MiniGameTutorial::PHASE_RECREATE, tutorial.m_nPhase);
	tutorial.Update();
	ASSERT_NE(nullptr, tutorial.m_pMiniGame);
	EXPECT_EQ(MiniGameTutorial::PHASE_CREATE, tutorial.m_nPhase);
	EXPECT_EQ(570.0f, tutorial.m_pMiniGame->m_pTutoCursor->GetCurX());
	EXPECT_EQ(420.0f, tutorial.m_pMiniGame->m_pTutoCursor->GetCurY());
	int levels = 0;
	for (int frame = 0; frame < 200; ++frame)
	{
		// The level is read before and after each Update, so levels counts the changes. Nine
		// changes ending at level 9 fit a rise of one level at a time.
		const int before = tutorial.m_pMiniGame->m_nCurLevel;
		tutorial.Update();
		if (tutorial.m_pMiniGame->m_nCurLevel != before)
			++levels;
	}
	EXPECT_EQ(9, tutorial.m_pMiniGame->m_nCurLevel);
	EXPECT_EQ(9, levels);
	// One start over all the puzzles: the sound is not started again with each new level.
	EXPECT_EQ(1, mSound.Count("Play 153 -1"));
	// After more than 200 frames Update still returns false, so a caller cannot wait for the
	// tutorial to end by itself.
	EXPECT_FALSE(tutorial.Update());
}

// ---------------------------------------------------------------- test modes

TEST_F(MiniGamePlayingTest, TestModeOneMiniGameRunsThePlaceholderAndBackspaceHolds)
{
	ModeTestOneMiniGame mode(GameModeDatabase::GAMEMODE_TEST_ONE_MINIGAME);
	mode.Update();
	ASSERT_NE(nullptr, mode.m_pMiniGame);
	EXPECT_EQ(7, mode.m_nState);
	// The placeholder records no answer: the mode waits in the answer state.
	for (int i = 0; i < 5; ++i)
		mode.Update();
	EXPECT_EQ(9, mode.m_nState);
	// The answer is set by hand, which is what lets the mode leave state 9. It then passes through
	// 10 and returns to 7 with the level raised from 0 to 1.
	mode.m_pMiniGame->m_nAnswerResult = ANSWER_RIGHT;
	mode.Update();
	EXPECT_EQ(10, mode.m_nState);
	mode.Update();
	EXPECT_EQ(7, mode.m_nState);
	EXPECT_EQ(1, mode.m_pMiniGame->m_nCurLevel);
	PressKey(8);
	mode.Update();
	EXPECT_EQ(2, mode.m_nState);
	// Another input frame, an Update and a Paint leave the state at 2, so the hold lasts beyond
	// the frame of the key press.
	mInput->Update();
	mode.Update();
	mode.Paint();
	EXPECT_EQ(2, mode.m_nState);
}

TEST_F(MiniGamePlayingTest, TestModeFourMiniGamesPlacesQuarters)
{
	ModeTestFourMiniGames mode(GameModeDatabase::GAMEMODE_TEST_FOUR_MINIGAMES);
	mode.Update();
	// The casts cut off fractions, so the sums follow the same steps: the offset is 85, 48 and a
	// quarter measures 341 by 192. Minigame 3 then starts at 85 + 341 = 426 and 48 + 192 = 240.
	const int ox = (int)(854 * 0.2f * 0.5f), oy = (int)(480 * 0.2f * 0.5f);
	const int w = (int)(854 * 0.8f * 0.5f), h = (int)(480 * 0.8f * 0.5f);
	for (int i = 0; i < 4; ++i)
	{
		ASSERT_NE(nullptr, mode.m_pMiniGames[i]);
		EXPECT_EQ(ox + (i % 2) * w, mode.m_pMiniGames[i]->m_viewportX);
		EXPECT_EQ(oy + (i / 2) * h, mode.m_pMiniGames[i]->m_viewportY);
		EXPECT_EQ(w, mode.m_pMiniGames[i]->m_viewportW);
		EXPECT_EQ(7, mode.m_nStates[i]);
	}
	mode.Update();
	// The placeholder's show hook returns 1, so it stays in the show state.
	mode.Update();
	EXPECT_EQ(8, mode.m_nStates[0]);
	// A single key press sends all four minigames to state 2 in the same Update.
	PressKey(8);
	mode.Update();
	for (int i = 0; i < 4; ++i)
		EXPECT_EQ(2, mode.m_nStates[i]);
}

// ---------------------------------------------------------------- with a stage manager

#include "3D/NMStageManager.h"
#include "Common/ASpriteManager.h"

TEST_F(MiniGamePlayingTest, MinigamesSelectTheirStageAndSceneOnTheStageManager)
{
	Mount();
	mRoot->m_pDriver = mDevice->getVideoDriver();
	ASpriteManager* sprites = new ASpriteManager;
	NMStageManager* stage = new NMStageManager;
	FakeMiniGame* mg = new FakeMiniGame("Balance");
	mPlaying.m_pMiniGame = mg;
	// The stage and the scene manager are already set by the minigame's constructor, before
	// Initialize. The stage manager must therefore exist first.
	EXPECT_EQ(STAGE_BLUE, stage->GetCurrentStageID());
	EXPECT_EQ(mg->m_pSceneMgr, stage->GetMiniGameSceneMgr());
	mg->Initialize();
	EXPECT_TRUE(stage->IsCurrentStageInitialized());
	EXPECT_NE(nullptr, mg->m_pTitleNode);
	EXPECT_NE(nullptr, mg->m_pPuzzleTitleNode);
	mPlaying.SetController(MiniGamePlaying::CONTROL_PUZZLES, 1);
	// Without the countdown mesh on disk the countdown runs on its steps.
	GameHelper::m_stateLapse = 5000;
	for (int i = 0; i < 8 && mPlaying.m_nPhase == MiniGamePlaying::PHASE_COUNTDOWN; ++i)
	{
		mPlaying.Update();
		mPlaying.Paint();
		GameHelper::m_stateLapse = 5000;
	}
	EXPECT_EQ(MiniGamePlaying::PHASE_CREATE, mPlaying.m_nPhase);
	// The minigame goes while the stage manager is still alive, because its destruction takes its
	// scene manager off the stage. The check below would find a dangling pointer otherwise.
	delete mg;
	mPlaying.m_pMiniGame = nullptr;
	EXPECT_EQ(nullptr, stage->GetMiniGameSceneMgr());
	delete stage;
	delete sprites;
}
