#include "ModeFixture.h"

#include "GameMenu/MenuBrainTrainning.h"
#include "GameMenu/MenuPause.h"
#include "GameMenu/PageChart.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMode/ModeBrainTraining.h"
#include "GameMode/ModeStressTraining.h"
#include "GameMenu/UILayout.h"
#include "GameMenu/UIPagePath.h"
#include "GameModeDatabase.h"

namespace
{
	class ModeTrainingTest : public ModeFixture
	{
	protected:
		void SetUp() override
		{
			ModeFixture::SetUp();
			mModes = std::make_unique<GameModeDatabase>();
		}

		void TearDown() override
		{
			// The mode gives its minigames back to the factory, which goes with the fixture.
			mMode.reset();
			mModes.reset();
			ModeFixture::TearDown();
		}

		//! A new training mode of that number for name and band, as the main menu
		//! starts it.
		ModeBrainTraining* Start(GameModeDatabase::GameModeName which, const std::string& name, int band)
		{
			mMode.reset(mModes->CreateGameMode(which));
			ModeBrainTraining* mode = dynamic_cast<ModeBrainTraining*>(mMode.get());
			EXPECT_NE(nullptr, mode);
			mode->SetMiniGame(name);
			mode->m_nBand = band;
			return mode;
		}

		//! From loading to the start of play, through the tutorial when it shows.
		FakeMiniGame* ToPlay(ModeBrainTraining* mode)
		{
			for (int i = 0; i < 30 && mode->m_nState == NMMode::STATE_LOADING; ++i)
				Frame(mode);
			FakeMiniGame* fake = InstallFake(mode->m_pPlaying, mode->m_name);
			if (mode->m_nState == NMMode::STATE_TUTORIAL)
				Frame(mode, 7);
			EXPECT_EQ(NMMode::STATE_PLAYING, mode->m_nState);
			for (int i = 0; i < 200 && mode->m_pPlaying->m_nPhase == MiniGamePlaying::PHASE_COUNTDOWN; ++i)
				Frame(mode);
			return fake;
		}

		void Answer(ModeBrainTraining* mode, FakeMiniGame* fake, int right)
		{
			const int before = mode->m_evaluations.GetCount();
			fake->answerRight = right;
			fake->answer = 1;
			for (int i = 0; i < 10 && mode->m_evaluations.GetCount() == before; ++i)
				Frame(mode);
			fake->answer = 0;
		}

		//! Plays a run with n right answers to the chart; returns its total score.
		int PlayToChart(ModeBrainTraining* mode, int n)
		{
			FakeMiniGame* fake = ToPlay(mode);
			for (int i = 0; i < n; ++i)
				Answer(mode, fake, 1);
			const int total = mode->m_evaluations.GetTotalScore();
			EXPECT_TRUE(RunUntilState(mode, ModeBrainTraining::ST_CHART, 4000));
			return total;
		}

		std::unique_ptr<GameModeDatabase> mModes;
		std::unique_ptr<NMMode> mMode;
	};
}

TEST_F(ModeTrainingTest, RecordsPerNameAndBandAndTheBadgeOnlyAbove600)
{
	EXPECT_EQ(0, Record().GetMiniPlayedCntInTraining("Balance"));
	ModeBrainTraining* mode = Start(GameModeDatabase::GAMEMODE_BRAIN_TRAINING, "Balance", 1);
	for (int i = 0; i < 30 && mode->m_nState == NMMode::STATE_LOADING; ++i)
		Frame(mode);
	ASSERT_EQ(NMMode::STATE_TUTORIAL, mode->m_nState);  // never trained: the tutorial first
	// The band's first level is where the levels start.
	EXPECT_EQ(mode->m_pPlaying->m_pMiniGame->m_nCurLevel, mode->m_nStartLevel);
	EXPECT_EQ(34, mode->m_nStartLevel);
	const int low = PlayToChart(mode, 3);
	ASSERT_LE(low, 600);
	// One play for leaving the tutorial, one counted with the training's statistics.
	EXPECT_EQ(2, Record().GetMiniPlayedCntInTraining("Balance"));
	EXPECT_EQ(1, Record().nTrainingGameCnt);
	EXPECT_EQ(low, Record().GetMiniGameHighestRecord("Balance", 1));
	EXPECT_EQ(-1, Record().GetMiniGameHighestRecord("Balance", 0));
	EXPECT_EQ(-1, Record().GetMiniGameHighestRecord("Balance", 2));
	EXPECT_FALSE(mode->m_bNewRecord);
	const std::vector<unsigned char> saved = playertest::ReadBytes(SaveFile());
	ASSERT_EQ(sizeof(PlayerRecord), saved.size());
	EXPECT_EQ(0, std::memcmp(saved.data(), &Record(), sizeof(PlayerRecord)));
	// The chart is left with the confirm button once its show is over, 200 ms later.
	for (int i = 0; i < 600 && !mode->m_bReturnedToMenu; ++i)
	{
		Frame(mode, 1);
		mode->Paint();
	}
	EXPECT_TRUE(mode->m_bReturnedToMenu);

	// Trained once: no tutorial; a best above 600 shows the badge.
	mode = Start(GameModeDatabase::GAMEMODE_BRAIN_TRAINING, "Balance", 1);
	const int high = PlayToChart(mode, 9);
	ASSERT_GT(high, 600);
	EXPECT_EQ(high, Record().GetMiniGameHighestRecord("Balance", 1));
	EXPECT_TRUE(mode->m_bNewRecord);
	// The badge waits 500 ms after the show, then shrinks to 1.5 and lands with a sound.
	for (int i = 0; i < 600 && mode->m_fBadgeScale > 1.5f; ++i)
	{
		Frame(mode);
		mode->Paint();
	}
	EXPECT_EQ(1.5f, mode->m_fBadgeScale);
	EXPECT_GE(mSound.Count("Play 43 0"), 1);

	// A lower score in another band is that band's record only.
	mode = Start(GameModeDatabase::GAMEMODE_BRAIN_TRAINING, "Balance", 2);
	const int other = PlayToChart(mode, 1);
	EXPECT_EQ(other, Record().GetMiniGameHighestRecord("Balance", 2));
	EXPECT_EQ(high, Record().GetMiniGameHighestRecord("Balance", 1));
	EXPECT_FALSE(mode->m_bNewRecord);
}

TEST_F(ModeTrainingTest, RestartDiscardsTheAnswers)
{
	Record().SetMiniPlayedCntInTraining("Balance", 1);
	ModeBrainTraining* mode = Start(GameModeDatabase::GAMEMODE_BRAIN_TRAINING, "Balance", 0);
	FakeMiniGame* fake = ToPlay(mode);
	Answer(mode, fake, 1);
	Answer(mode, fake, 1);
	EXPECT_EQ(2, mode->m_evaluations.GetCount());
	Frame(mode, 2);
	ASSERT_EQ(NMMode::STATE_PAUSE, mode->m_nState);
	ASSERT_NO_FATAL_FAILURE(ChoosePauseItem(mode, 1));
	ASSERT_EQ(1, mode->m_pages.m_pDialogBox->m_nDialogId);
	EXPECT_EQ(365, mode->m_pages.m_pDialogBox->m_nMsgTextId);
	const PageDialogBox::DialogArea yes = mode->m_pages.m_pDialogBox->GetButtonRect(0);
	TouchAt(yes.x, yes.y);
	Frame(mode);
	EXPECT_EQ(NMMode::STATE_PLAYING, mode->m_nState);
	EXPECT_EQ(0, mode->m_evaluations.GetCount());
	EXPECT_EQ(90000, mode->m_pPlaying->m_nLimit);
	EXPECT_EQ(MiniGamePlaying::PHASE_COUNTDOWN, mode->m_pPlaying->m_nPhase);
	EXPECT_EQ(0, fake->m_nCurLevel);
	EXPECT_EQ(-1, Record().GetMiniGameHighestRecord("Balance", 0));
}

TEST_F(ModeTrainingTest, StressTrainingKeepsItsRecordsAndStartsTheChartSoundsAtOnce)
{
	ModeBrainTraining* mode = Start(GameModeDatabase::GAMEMODE_STRESS_TRAINING, "StressPushOver", 0);
	ASSERT_NE(nullptr, dynamic_cast<ModeStressTraining*>(mode));
	FakeMiniGame* fake = ToPlay(mode);
	for (int i = 0; i < 4; ++i)
		Answer(mode, fake, 1);
	const int total = mode->m_evaluations.GetTotalScore();
	mSound.calls.clear();
	ASSERT_TRUE(RunUntilState(mode, ModeBrainTraining::ST_CHART, 4000));
	EXPECT_EQ(1, mSound.Count("Play 131 -1"));
	EXPECT_EQ(total, Record().GetMiniGameHighestRecord("StressPushOver", 0));
	EXPECT_EQ(2, Record().GetMiniPlayedCntInTraining("StressPushOver"));
}

TEST_F(ModeTrainingTest, TheOtherMinigameMenuOpensFromThePauseAndLeadsBackOrToTheChosenGame)
{
	Record().SetMiniPlayedCntInTraining("Balance", 1);
	ModeBrainTraining* mode = Start(GameModeDatabase::GAMEMODE_BRAIN_TRAINING, "Balance", 0);
	// As the game-mode state does: the modes' path is the menus' path.
	UILayout::mpUIPagePath = NMMode::msPagePath;
	struct Restore
	{
		~Restore() { UILayout::mpUIPagePath = nullptr; }
	} restore;
	ToPlay(mode);
	Frame(mode, 2);
	ASSERT_EQ(NMMode::STATE_PAUSE, mode->m_nState);
	ASSERT_NO_FATAL_FAILURE(ChoosePauseItem(mode, 4));
	ASSERT_EQ(ModeBrainTraining::ST_CHANGE_GAME, mode->m_nState);
	MenuBrainTrainning* menu = dynamic_cast<MenuBrainTrainning*>(mode->m_pChangeMenu);
	ASSERT_NE(nullptr, menu);
	EXPECT_EQ(UILayout::k_UnitCoreBasePos[1], UILayout::mUnitCoreBasePos);
	EXPECT_EQ(mode->m_pages.m_pMenuPause->m_arrowSprite, menu->m_arrowSprite);
	EXPECT_EQ(mode->m_pages.m_pMenuPause->m_arrowImage, menu->m_arrowImage);
	EXPECT_EQ(20, mTitleBar->m_nButtonMask);
	EXPECT_EQ(5, menu->m_layout.m_core.count);
	EXPECT_EQ(0, UILayout::getPath()->activeFrame());
	EXPECT_EQ(1, UILayout::getPath()->getLevelCount());

	// The title bar's back button on the first page returns to the pause.
	for (int i = 0; i < 10; ++i)
		Frame(mode);
	mTitleBar->m_nTouchedButton = 0;
	mTitleBar->m_nTouchPhase = PageTB::TOUCH_RELEASED;
	Frame(mode);
	mTitleBar->m_nTouchedButton = -1;
	for (int i = 0; i < 60 && mode->m_nState == ModeBrainTraining::ST_CHANGE_GAME; ++i)
		Frame(mode);
	EXPECT_EQ(NMMode::STATE_PAUSE, mode->m_nState);

	// Again, and a choice: the mode loads the chosen minigame at the chosen level.
	ASSERT_NO_FATAL_FAILURE(ChoosePauseItem(mode, 4));
	ASSERT_EQ(ModeBrainTraining::ST_CHANGE_GAME, mode->m_nState);
	menu = static_cast<MenuBrainTrainning*>(mode->m_pChangeMenu);
	menu->m_strChosenGame = "Domino";
	menu->m_nChosenLevel = 2;
	for (int i = 0; i < 30 && mode->m_nState == ModeBrainTraining::ST_CHANGE_GAME; ++i)
		Frame(mode);
	EXPECT_EQ(NMMode::STATE_LOADING, mode->m_nState);
	EXPECT_EQ("Domino", mode->m_name);
	EXPECT_EQ(2, mode->m_nBand);
	EXPECT_EQ(-1, UILayout::getPath()->getLength());
}

TEST_F(ModeTrainingTest, TheChartShowsTheScoreOfEveryAnswerAndZeroForANegativeTotal)
{
	// The scores of a minigame tuned like Cube: 100 at level 0, 300 at level 100, 20
	// points a right answer in training; answers neither fast nor slow. Band 0 starts at
	// level 0 and each answer moves the level by the points so far / 10.
	struct Case
	{
		std::vector<int> answers;  //!< 1 right, 0 wrong
		int right, wrong, score, grade;
	} cases[] = {
		// Right at level 0 (100), right at level 2 (104).
		{{1, 1}, 2, 0, 204, 4},
		// Then wrong at level 4 (-108) and wrong at level 2 (-104): the total -8 shows as 0.
		{{1, 1, 0, 0}, 2, 2, 0, 5},
		// Four right: levels 0, 2, 4 and 6 score 100, 104, 108 and 112.
		{{1, 1, 1, 1}, 4, 0, 424, 3},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.score);
		ModeBrainTraining* mode = Start(GameModeDatabase::GAMEMODE_BRAIN_TRAINING, "Cube", 0);
		FakeMiniGame* fake = ToPlay(mode);
		fake->m_cfg[12] = 100;
		fake->m_cfg[13] = 300;
		fake->m_cfg[14] = fake->m_cfg[15] = 0;
		fake->m_cfg[16] = fake->m_cfg[17] = 30000;
		ASSERT_EQ(0, fake->m_nCurLevel);
		for (int a : c.answers)
			Answer(mode, fake, a);
		ASSERT_TRUE(RunUntilState(mode, ModeBrainTraining::ST_CHART, 4000));
		ASSERT_NE(nullptr, mode->m_pChart);
		EXPECT_EQ(c.right, mode->m_pChart->m_data.nRight);
		EXPECT_EQ(c.wrong, mode->m_pChart->m_data.nWrong);
		EXPECT_EQ(c.score, mode->m_pChart->m_data.nScore);
		EXPECT_EQ(c.grade, mode->m_pChart->m_data.nGrade);
	}
}
