// The game modes run as the game runs them: through the game-state manager, which makes
// the game-mode state from the pool, updates, paints and fades it frame by frame, and
// takes the hand-over back to the main menu. A stand-in for the main menu starts the
// modes the way the menu's sub-screens do.
#include "ModeFixture.h"

#include "Common/Graphics.h"
#include "GSManager.h"
#include "GameMenu/MenuPause.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageRank.h"
#include "GameMenu/UILayout.h"
#include "GameMode/DailyTestPlan.h"
#include "GameMode/ModeBrainTest.h"
#include "GameMode/ModeBrainTraining.h"
#include "GameMode/ModeCrazyPlay.h"
#include "GameModeDatabase.h"
#include "GameState/GSGameMode.h"

#include <cstring>
#include <functional>

namespace
{
	//! Stands in for the main menu: on its first update it fades out, and when the
	//! fade-out is over it runs start, from inside the manager's update as the menu does.
	class MenuStandIn : public GameState
	{
	public:
		MenuStandIn(std::function<void()> start, bool fade)
			: GameState(GS_MAIN_MENU), m_start(std::move(start)), m_fade(fade)
		{
		}
		void Update() override
		{
			GSManager& gs = GSManager::GetSingleton();
			if (!m_fade)
				m_start();
			else if (!m_fading)
			{
				m_fading = true;
				gs.SetFade(400, GSManager::FADE_OUT);
			}
			else if (gs.IsFadeOver(GSManager::FADE_OUT))
				m_start();
		}

	private:
		std::function<void()> m_start;
		bool m_fade;
		bool m_fading = false;
	};

	class GameModeStateRun : public ModeFixture
	{
	protected:
		void SetUp() override
		{
			ModeFixture::SetUp();
			mModes = std::make_unique<GameModeDatabase>();
			// The game paints every frame; the null driver stands in for the screen.
			mRoot->m_pDriver = mDevice->getVideoDriver();
			mRoot->m_pGraphics = new Graphics();
			mStates = new GSManager();
		}

		void TearDown() override
		{
			// The states own the modes, which release their minigames through the factory.
			delete mStates;
			delete mRoot->m_pGraphics;
			mRoot->m_pGraphics = nullptr;
			mModes.reset();
			ModeFixture::TearDown();
		}

		//! Makes the stand-in current, as if the player had been in the main menu.
		void EnterMenu(std::function<void()> start, bool fade = true)
		{
			ASSERT_EQ(nullptr, mStates->m_pCurrentState);
			mStates->m_pCurrentState = new MenuStandIn(std::move(start), fade);
		}

		//! The test page's start: the pool with the mode in ints[0], then a fade-in.
		void StartTest(int mode)
		{
			EnterMenu([this, mode]() {
				tagStateParamPool pool(GS_GAME_MODE);
				pool.nInts[0] = mode;
				mStates->ChangeGameState(pool);
				mStates->SetFade(400, GSManager::FADE_IN);
			});
		}

		//! One frame of the game: input, the title bar's released button, the manager's
		//! update, paint and fade, then 33 ms.
		void Frame(int btn = -1)
		{
			mInput->Update();
			mTitleBar->m_nReleasedButton = btn;
			if (btn >= 0)
			{
				mTitleBar->m_nTouchedButton = btn;
				mTitleBar->m_nTouchPhase = PageTB::TOUCH_RELEASED;
			}
			mStates->Update();
			mTitleBar->m_nReleasedButton = -1;
			if (btn >= 0)
			{
				mTitleBar->m_nTouchedButton = -1;
				mTitleBar->m_nTouchPhase = PageTB::TOUCH_NONE;
			}
			mStates->Paint();
			mStates->PaintFade();
			Advance(33);
		}

		NMMode* CurrentMode() const
		{
			GSGameMode* state = dynamic_cast<GSGameMode*>(mStates->m_pCurrentState);
			return state ? state->m_gameMode : nullptr;
		}

		//! Frames until pred holds (at most limit); false when it never does.
		bool RunUntil(const std::function<bool()>& pred, int limit, int btn = -1)
		{
			for (int i = 0; i < limit && !pred(); ++i)
				Frame(btn);
			return pred();
		}

		bool RunUntilState(NMMode* mode, int s, int limit, int btn = -1)
		{
			return RunUntil([mode, s]() { return mode->m_nState == s; }, limit, btn);
		}

		bool NoFade() const { return mStates->GetFadeType() == GSManager::FADE_NONE; }

		//! A touch released at (x, y) once no fade locks the touch device.
		void TouchWhenUnlocked(int x, int y)
		{
			ASSERT_TRUE(RunUntil([this]() { return NoFade(); }, 30));
			ASSERT_FALSE(Touch().IsLocked());
			TouchAt(x, y);
		}

		std::unique_ptr<GameModeDatabase> mModes;
		GSManager* mStates = nullptr;
	};

	class BrainTestRun : public GameModeStateRun
	{
	protected:
		void SetUp() override
		{
			GameModeStateRun::SetUp();
			// The player after the first play: levels 10, 6, 8, 4, 0, usage 5, one test.
			BrainTestRecord& b = Record().brainTestRecord;
			const int first[5] = {10, 6, 8, 4, 0};
			for (int c = 0; c < 5; ++c)
				b.SetGameLevel(c, first[c]);
			b.nTestCnt = 1;
			b.nTestGameIndex = 1;
			b.InsertBrainCap(5);
			Record().SetRankUnlock(0, true);
			// Greeted at the main menu before: coming back to it writes nothing.
			Record().bWelcomed = 1;
			ASSERT_TRUE(mPlayers->SavePlayer(0));
			mBefore = playertest::ReadBytes(SaveFile());
			ASSERT_EQ(sizeof(PlayerRecord), mBefore.size());
		}

		//! From the main menu into the brain test's game-mode state.
		ModeBrainTest* Enter()
		{
			StartTest(GameModeDatabase::GAMEMODE_BRAIN_TEST);
			EXPECT_TRUE(RunUntil([this]() { return mStates->m_pCurrentState->GetName() == GS_GAME_MODE; }, 30));
			EXPECT_EQ(GS_MAIN_MENU, mStates->m_ePreviousStateName);
			EXPECT_EQ(GameModeDatabase::GAMEMODE_BRAIN_TEST, mModes->m_lastCreated);
			return dynamic_cast<ModeBrainTest*>(CurrentMode());
		}

		//! From the start or a chart to the next game's tutorial.
		void ToTutorial(ModeBrainTest* mode)
		{
			// The coach's question: its text is touched through, then confirmed.
			for (int i = 0; i < 20 && mode->m_nState <= 8; ++i)
			{
				if (mode->m_nState == 8)
				{
					ASSERT_NO_FATAL_FAILURE(TouchWhenUnlocked(10, 10));
					SkipCoachSpeech();
				}
				Frame(1);
			}
			ASSERT_TRUE(RunUntilState(mode, 9, 40));
			ASSERT_TRUE(RunUntil([this]() { return NoFade(); }, 30));
			Frame(1);
			// The progress screen fades out before loading.
			ASSERT_TRUE(RunUntilState(mode, NMMode::STATE_LOADING, 30));
			ASSERT_TRUE(RunUntilState(mode, NMMode::STATE_TUTORIAL, 30));
		}

		FakeMiniGame* StartPlay(ModeBrainTest* mode)
		{
			FakeMiniGame* fake = InstallFake(mode->m_pPlaying, mode->m_curMiniGameName);
			Frame(7);
			EXPECT_EQ(NMMode::STATE_PLAYING, mode->m_nState);
			RunUntil([mode]() { return mode->m_pPlaying->m_nPhase != MiniGamePlaying::PHASE_COUNTDOWN; }, 200);
			EXPECT_NE(MiniGamePlaying::PHASE_COUNTDOWN, mode->m_pPlaying->m_nPhase);
			return fake;
		}

		int Answer(ModeBrainTest* mode, FakeMiniGame* fake, bool right)
		{
			const int before = mode->m_evaluations.GetCount();
			fake->answerRight = right ? 1 : 0;
			fake->answer = 1;
			RunUntil([&]() { return mode->m_evaluations.GetCount() != before; }, 10);
			fake->answer = 0;
			EXPECT_EQ(before + 1, mode->m_evaluations.GetCount());
			if (mode->m_evaluations.GetCount() != before + 1)
				return 0;
			const ModePlayEvaluation& e = mode->m_evaluations.Get(before);
			int level = mode->m_nStartLevel + mode->m_evaluations.GetTotalPoint() / 10;
			level = std::max(mode->m_nLowestLevel, std::min(mode->m_nHighestLevel, level));
			EXPECT_EQ(level, fake->m_nCurLevel);
			return e.score;
		}

		std::vector<unsigned char> mBefore;
	};
}

TEST_F(BrainTestRun, FiveGamesThroughTheStateManagerEndInTheMainMenuWithTheBrainRecordSaved)
{
	ModeBrainTest* mode = Enter();
	ASSERT_NE(nullptr, mode);
	EXPECT_EQ(NMMode::msPagePath, UILayout::mpUIPagePath);

	const std::vector<std::vector<int>> games = {
		{1, 1}, {1, 1, 0, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 1}, {1, 1, 1, 1, 1, 1, 0, 1, 1}};
	int expectedScore[5];
	const PlayerRecord old = Record();
	for (int k = 0; k < 5; ++k)
	{
		ASSERT_NO_FATAL_FAILURE(ToTutorial(mode)) << "game " << k;
		// One minigame of each brain category, in the list's order.
		EXPECT_EQ(mLists->GetMiniGame(k, 1u), mode->m_curMiniGameName);
		FakeMiniGame* fake = StartPlay(mode);
		EXPECT_EQ(0, fake->m_nCurLevel);
		int total = 0;
		for (int a : games[k])
			total += Answer(mode, fake, a == 1);
		ASSERT_TRUE(RunUntilState(mode, 10, 3000)) << "game " << k;
		expectedScore[k] = std::max(0, total * 9 / 5);
		EXPECT_EQ(expectedScore[k], mode->m_pPlan->results[k].nScore);
		EXPECT_EQ(mBefore, playertest::ReadBytes(SaveFile())) << "nothing is stored before the end";
		// The chart is confirmed, then fades out through the manager: the mode moves on
		// only when the 400 ms fade-out has been painted to black.
		ASSERT_TRUE(RunUntil([this]() { return NoFade(); }, 30));
		Frame(1);
		EXPECT_EQ(GSManager::FADE_OUT, mStates->GetFadeType());
		int frames = 1;
		for (; frames < 30 && mode->m_nState == 10; ++frames)
			Frame();
		EXPECT_GE(frames, 400 / 33) << "game " << k;
		ASSERT_NE(10, mode->m_nState) << "game " << k;
		EXPECT_EQ(GSManager::FADE_IN, mStates->GetFadeType());
	}
	ASSERT_EQ(11, mode->m_nState);
	ASSERT_TRUE(RunUntilState(mode, 12, 30));

	const BrainTestRecord& b = Record().brainTestRecord;
	int sum = 0, best = old.brainTestRecord.nBestScore, total = 0;
	for (int c = 0; c < 5; ++c)
	{
		const int level = std::max(0, std::min(100, old.brainTestRecord.GetGameLevel(c, 0) + TableChange(expectedScore[c])));
		EXPECT_EQ(level, b.GetGameLevel(c, 0)) << "category " << c;
		sum += level;
		total += expectedScore[c];
		best = std::max(best, total);
	}
	EXPECT_EQ(2, b.nTestCnt);
	EXPECT_EQ(sum / 5, b.GetCurBrainCap());
	EXPECT_EQ(5, b.GetLastBrainCap());
	EXPECT_EQ(best, b.nBestScore);
	EXPECT_EQ(1, Record().GetGameModePlayedCnt(0));
	ExpectOnlyBrainTestFieldsChanged(mBefore);

	// Result, rank, unlocks, charts and the coach's remark are confirmed one by one;
	// the mode then hands the screen to the main menu and stays alive one more change.
	GameState* gameState = mStates->m_pCurrentState;
	// The result page reads its confirm from the title bar's own look at the touch: a
	// real tap once the number stopped.
	for (int i = 0; i < 900 && mode->m_nState == 12; ++i)
	{
		if (mTitleBar->m_nButtonMask == 8)
			TouchAt(mTitleBar->m_buttons[1].cx, mTitleBar->m_buttons[1].cy);
		Frame();
	}
	ASSERT_NE(12, mode->m_nState);
	// (the rank and unlock shows run to their ends first)
	ASSERT_TRUE(RunUntil([this]() { return mStates->m_pCurrentState->GetName() == GS_MAIN_MENU; }, 3000, 1));
	EXPECT_TRUE(mode->m_bReturnedToMenu);
	EXPECT_EQ(gameState, mStates->m_pPreviousState);
	EXPECT_EQ(GS_GAME_MODE, mStates->m_ePreviousStateName);
	EXPECT_EQ(0, mStates->m_stateParamPool.nInts[0]);
	EXPECT_EQ(2, GameState::GetLiveCount());
	Frame();
	EXPECT_EQ(0, std::memcmp(playertest::ReadBytes(SaveFile()).data(), &Record(), sizeof(PlayerRecord)));
}

TEST_F(BrainTestRun, QuittingMidwayThroughTheStateManagerLeavesTheFileAsItWas)
{
	ModeBrainTest* mode = Enter();
	ASSERT_NE(nullptr, mode);
	ASSERT_NO_FATAL_FAILURE(ToTutorial(mode));
	FakeMiniGame* fake = StartPlay(mode);
	Answer(mode, fake, true);
	Answer(mode, fake, false);

	// The application comes back from an interruption: the playing mode pauses.
	EXPECT_FALSE(mStates->IsIgm());
	mStates->SetPauseState();
	ASSERT_EQ(NMMode::STATE_PAUSE, mode->m_nState);
	EXPECT_TRUE(mStates->IsIgm());
	Frame();
	// The quit card comes to the front and is chosen.
	MenuPause* menu = mode->m_pages.m_pMenuPause;
	*UILayout::getPath()->active() = 4;
	menu->m_layout.m_core.state = UIDS_ITEM_OUT;
	ASSERT_TRUE(RunUntil([mode]() { return mode->m_pages.m_pDialogBox->m_nDialogId == 4; }, 120));
	const PageDialogBox::DialogArea yes = mode->m_pages.m_pDialogBox->GetButtonRect(0);
	TouchAt(yes.x, yes.y);
	Frame();
	// The quit fades out through the manager; the touch is locked meanwhile.
	EXPECT_EQ(GSManager::FADE_OUT, mStates->GetFadeType());
	EXPECT_TRUE(Touch().IsLocked());
	ASSERT_TRUE(RunUntilState(mode, NMMode::STATE_UNLOADING, 30));
	ASSERT_TRUE(RunUntil([this]() { return mStates->m_pCurrentState->GetName() == GS_MAIN_MENU; }, 30));
	EXPECT_TRUE(mode->m_bReturnedToMenu);
	EXPECT_EQ(GSManager::FADE_IN, mStates->GetFadeType());
	EXPECT_EQ(nullptr, mode->m_pPlaying->m_pMiniGame);
	ASSERT_TRUE(RunUntil([this]() { return NoFade(); }, 30));
	EXPECT_FALSE(Touch().IsLocked());
	EXPECT_EQ(mBefore, playertest::ReadBytes(SaveFile()));
}

namespace
{
	class TrainingRun : public GameModeStateRun
	{
	protected:
		//! The training room's start: the pool with the room's mode, then on the new
		//! state's mode the chosen minigame and band, in the same frame; no fade-in.
		void StartTraining(int which, const std::string& name, int band)
		{
			EnterMenu([this, which, name, band]() {
				tagStateParamPool pool(GS_GAME_MODE);
				pool.nInts[0] = which;
				mStates->ChangeGameState(pool);
				ModeBrainTraining* mode = dynamic_cast<ModeBrainTraining*>(CurrentMode());
				ASSERT_NE(nullptr, mode);
				mode->SetMiniGame(name);
				mode->m_nBand = band;
			});
		}
	};
}

TEST_F(TrainingRun, BothTrainingsStartedAsTheMenuStartsThemPlayToTheChartAndBack)
{
	const struct { GameModeDatabase::GameModeName mode; const char* name; int band; } cases[] = {
		{GameModeDatabase::GAMEMODE_BRAIN_TRAINING, "Balance", 1},
		{GameModeDatabase::GAMEMODE_STRESS_TRAINING, "BugCounter", 2}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		delete mStates;
		mStates = new GSManager();
		StartTraining(c.mode, c.name, c.band);
		ASSERT_TRUE(RunUntil([this]() { return mStates->m_pCurrentState->GetName() == GS_GAME_MODE; }, 30));
		ModeBrainTraining* mode = dynamic_cast<ModeBrainTraining*>(CurrentMode());
		ASSERT_NE(nullptr, mode);
		EXPECT_EQ(c.mode, mModes->m_lastCreated);
		EXPECT_EQ(c.name, mode->m_name);
		EXPECT_EQ(c.band, mode->m_nBand);

		// Never trained: loading leads to the tutorial, which fades in.
		ASSERT_TRUE(RunUntilState(mode, NMMode::STATE_TUTORIAL, 30));
		// Built-in minigames still play the placeholder; the name is what was loaded.
		ASSERT_NE(nullptr, mode->m_pPlaying->m_pMiniGame);
		EXPECT_EQ(c.name, mode->m_pTutorial->m_name);
		EXPECT_EQ(GSManager::FADE_IN, mStates->GetFadeType());
		ASSERT_TRUE(RunUntil([this]() { return NoFade(); }, 30));
		FakeMiniGame* fake = InstallFake(mode->m_pPlaying, mode->m_name);
		Frame(7);
		ASSERT_EQ(NMMode::STATE_PLAYING, mode->m_nState);
		ASSERT_TRUE(RunUntil([mode]() { return mode->m_pPlaying->m_nPhase != MiniGamePlaying::PHASE_COUNTDOWN; }, 200));
		for (int i = 0; i < 3; ++i)
		{
			const int before = mode->m_evaluations.GetCount();
			fake->answerRight = 1;
			fake->answer = 1;
			RunUntil([&]() { return mode->m_evaluations.GetCount() != before; }, 10);
			fake->answer = 0;
		}
		ASSERT_EQ(3, mode->m_evaluations.GetCount());
		const int total = mode->m_evaluations.GetTotalScore();

		// The 90 s run out; the exercise-complete page fades out through the manager.
		ASSERT_TRUE(RunUntilState(mode, ModeBrainTraining::ST_CHART, 4000));
		EXPECT_EQ(total, Record().GetMiniGameHighestRecord(c.name, c.band));
		EXPECT_EQ(2, Record().GetMiniPlayedCntInTraining(c.name));
		const std::vector<unsigned char> saved = playertest::ReadBytes(SaveFile());
		ASSERT_EQ(sizeof(PlayerRecord), saved.size());
		EXPECT_EQ(0, std::memcmp(saved.data(), &Record(), sizeof(PlayerRecord)));

		// The chart's show (its count, then the stamp) ends before its confirm is taken.
		ASSERT_TRUE(RunUntil([this]() { return mStates->m_pCurrentState->GetName() == GS_MAIN_MENU; }, 600, 1));
		EXPECT_TRUE(mode->m_bReturnedToMenu);
		EXPECT_EQ(GS_GAME_MODE, mStates->m_ePreviousStateName);
	}
}

TEST_F(TrainingRun, BonusPlayStartedAtOnceWithItsMinigameLoadsIt)
{
	EnterMenu([this]() {
		tagStateParamPool pool(GS_GAME_MODE);
		pool.nInts[0] = GameModeDatabase::GAMEMODE_CRAZY_PLAY;
		mStates->ChangeGameState(pool);
		ModeCrazyPlay* mode = dynamic_cast<ModeCrazyPlay*>(CurrentMode());
		ASSERT_NE(nullptr, mode);
		mode->SetMiniGame("CrazyDrive");
	}, false);
	Frame();
	ModeCrazyPlay* mode = dynamic_cast<ModeCrazyPlay*>(CurrentMode());
	ASSERT_NE(nullptr, mode);
	ASSERT_TRUE(RunUntil([mode]() { return mode->m_nState != NMMode::STATE_LOADING; }, 30));
	EXPECT_EQ(NMMode::STATE_TUTORIAL, mode->m_nState);
	ASSERT_NE(nullptr, mode->m_pPlaying->m_pMiniGame);
	EXPECT_EQ("CrazyDrive", mode->m_pTutorial->m_name);
}

TEST_F(TrainingRun, ATrainingEnteredWithoutItsMinigameStopsWhenItLooksUpTheTrainingCount)
{
	// Only the main menu's order gives the mode its minigame; a bare pool does not.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EnterMenu([this]() {
		tagStateParamPool pool(GS_GAME_MODE);
		pool.nInts[0] = GameModeDatabase::GAMEMODE_BRAIN_TRAINING;
		mStates->ChangeGameState(pool);
	}, false);
	Frame();
	ModeBrainTraining* mode = dynamic_cast<ModeBrainTraining*>(CurrentMode());
	ASSERT_NE(nullptr, mode);
	EXPECT_TRUE(mode->m_name.empty());
	EXPECT_DEATH(RunUntil([mode]() { return mode->m_nState != NMMode::STATE_LOADING; }, 30),
			"Assertion failed: idx != -1");
}
