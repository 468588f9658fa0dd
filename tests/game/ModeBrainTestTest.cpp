/*
 * Plays the five-game brain test frame by frame with a fake minigame, and compares the mode's
 * state, the player record in memory and the bytes of the save file along the way. The fixture
 * saves a player with known levels and keeps a snapshot of that file, so a test can prove that
 * quitting or backing out wrote nothing. For each game ToTutorial comes before StartPlay, and
 * Answer needs the fake that StartPlay returns. After the last answer RunUntilState lets the game
 * run out until its chart, state 10, appears.
 */
#include "ModeFixture.h"

#include "GameMenu/MenuPause.h"
#include "GameMenu/PageBrain.h"
#include "GameMenu/PageDialogBox.h"
#include "GameMenu/PageRank.h"
#include "GameMode/DailyTestPlan.h"
#include "GameMode/ModeBrainTest.h"
#include "GameModeDatabase.h"
#include "NMGame.h"

#include <cstring>

namespace
{
	class ModeBrainTestTest : public ModeFixture
	{
	protected:
		// The base fixture is set up first because the record and the player store used below come
		// from it.
		void SetUp() override
		{
			ModeFixture::SetUp();
			mDatabaseModes = std::make_unique<GameModeDatabase>();
			// The player after the first play: levels 10, 6, 8, 4, 0, usage 5, one test.
			BrainTestRecord& b = Record().brainTestRecord;
			const int first[5] = {10, 6, 8, 4, 0};
			for (int c = 0; c < 5; ++c)
				b.SetGameLevel(c, first[c]);
			b.nTestCnt = 1;
			b.nTestGameIndex = 1;
			// The five levels add up to 28, and 28 / 5 is 5 in whole numbers, so this cap agrees
			// with them.
			b.InsertBrainCap(5);
			Record().SetRankUnlock(0, true);
			ASSERT_TRUE(mPlayers->SavePlayer(0));
			// Taken after the save, so later comparisons are against exactly this player. The size
			// check makes sure the file is one whole PlayerRecord.
			mBefore = playertest::ReadBytes(SaveFile());
			ASSERT_EQ(sizeof(PlayerRecord), mBefore.size());
		}

		void TearDown() override
		{
			// The modes are local to the test bodies and already destroyed here; the database then
			// goes before the base fixture takes down what it owns.
			mDatabaseModes.reset();
			ModeFixture::TearDown();
		}

		//! From the start or a chart to the next game's tutorial.
		void ToTutorial(ModeBrainTest* mode)
		{
			if (mode->m_nState == 7)
				Frame(mode);
			// About half of the tests open with the coach's question.
			ConfirmCoachWords(mode, 8);
			// A failing ASSERT returns from this helper alone, not from the test. Callers
			// therefore wrap ToTutorial in ASSERT_NO_FATAL_FAILURE, or they would play on from the
			// wrong state.
			ASSERT_TRUE(RunUntilState(mode, 9, 5));
			Frame(mode, 1);
			ASSERT_EQ(NMMode::STATE_LOADING, mode->m_nState);
			ASSERT_TRUE(RunUntilState(mode, NMMode::STATE_TUTORIAL, 30));
		}

		//! Starts play after the tutorial and waits for the countdown to end.
		FakeMiniGame* StartPlay(ModeBrainTest* mode)
		{
			// The fake has to be in place before the tutorial is left, so that the whole of play,
			// countdown included, runs on it. It keeps the name of the minigame the mode chose.
			FakeMiniGame* fake = InstallFake(mode->m_pPlaying, mode->m_curMiniGameName);
			Frame(mode, 7);
			EXPECT_EQ(NMMode::STATE_PLAYING, mode->m_nState);
			// The 200 frames are an upper bound: a countdown that never ends fails the check below
			// instead of hanging the run.
			for (int i = 0; i < 200 && mode->m_pPlaying->m_nPhase == MiniGamePlaying::PHASE_COUNTDOWN; ++i)
				Frame(mode);
			EXPECT_NE(MiniGamePlaying::PHASE_COUNTDOWN, mode->m_pPlaying->m_nPhase);
			return fake;
		}

		//! One answer; checks the level it sets. Returns the answer's score.
		int Answer(ModeBrainTest* mode, FakeMiniGame* fake, bool right)
		{
			// The count before the answer is also the index of the evaluation the answer will add.
			const int before = mode->m_evaluations.GetCount();
			fake->answerRight = right ? 1 : 0;
			fake->answer = 1;
			for (int i = 0; i < 10 && mode->m_evaluations.GetCount() == before; ++i)
				Frame(mode);
			// Lowered as soon as the evaluation arrives, so that the following frames do not give
			// a second answer.
			fake->answer = 0;
			EXPECT_EQ(before + 1, mode->m_evaluations.GetCount());
			const ModePlayEvaluation& e = mode->m_evaluations.Get(before);
			if (!right)
				EXPECT_EQ(-20, e.point);
			else
				EXPECT_GT(e.point, 0);
			// Ten points move the level by one, counted from the start level and kept inside the
			// window. With start 0 and lowest 0, a single wrong answer gives 0 + -20 / 10 = -2,
			// which is raised to 0.
			int level = mode->m_nStartLevel + mode->m_evaluations.GetTotalPoint() / 10;
			level = std::max(mode->m_nLowestLevel, std::min(mode->m_nHighestLevel, level));
			EXPECT_EQ(level, fake->m_nCurLevel);
			return e.score;
		}

		std::unique_ptr<GameModeDatabase> mDatabaseModes;
		std::vector<unsigned char> mBefore;
	};
}

TEST(ModeBrainTestRules, LevelWindowAndLevelChange)
{
	// In these rows the window reaches 10 below the start and 20 above it, cut to 0..99: start 24
	// gives 14 to 44, while start 89 gives 79 and 99 instead of 109.
	struct { int c, start, low, high; } windows[] = {{0, 0, 0, 20}, {5, 0, 0, 20}, {30, 24, 14, 44}, {100, 89, 79, 99}};
	for (const auto& w : windows)
	{
		int s, l, h;
		ModeBrainTest::CalcLevelWindow(w.c, s, l, h);
		EXPECT_EQ(w.start, s) << w.c;
		EXPECT_EQ(w.low, l) << w.c;
		EXPECT_EQ(w.high, h) << w.c;
	}
	// Most scores come in neighbouring pairs, such as 66 and 67, to catch a step that is off by
	// one; -50 and 5000 try values far outside the steps.
	for (int s : {-50, 0, 1, 66, 67, 133, 134, 200, 201, 333, 334, 466, 467, 599, 600, 733, 734, 866, 867, 999, 1000, 5000})
		EXPECT_EQ(TableChange(s), ModeBrainTest::CalcLevelChange(s)) << s;
}

TEST_F(ModeBrainTestTest, FiveGamesSetLevelsCategoriesAndOnlyTheBrainFieldsOfTheFile)
{
	std::unique_ptr<NMMode> base(mDatabaseModes->CreateGameMode(GameModeDatabase::GAMEMODE_BRAIN_TEST));
	ModeBrainTest* mode = dynamic_cast<ModeBrainTest*>(base.get());
	ASSERT_NE(nullptr, mode);
	// The stored brain cap of 5 leads to the same window as the row for 5 in the rules test.
	EXPECT_EQ(0, mode->m_nStartLevel);
	EXPECT_EQ(0, mode->m_nLowestLevel);
	EXPECT_EQ(20, mode->m_nHighestLevel);

	// Right (1) and wrong (0) answers of each game.
	const std::vector<std::vector<int>> games = {
		{}, {1, 1, 0, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 1}, {1, 1, 1, 1, 1, 1, 0, 1, 1}};
	int expectedScore[5];
	// A copy, not a reference: the mode changes the live record, and the old levels and best score
	// are needed afterwards.
	const PlayerRecord old = Record();
	for (int k = 0; k < 5; ++k)
	{
		ASSERT_NO_FATAL_FAILURE(ToTutorial(mode));
		EXPECT_EQ(mode->m_pPlan->gameNames[k], mode->m_curMiniGameName);
		// SetUp left nTestGameIndex at 1, so each category must offer its minigame with index 1.
		EXPECT_EQ(mLists->GetMiniGame(k, 1u), mode->m_curMiniGameName);
		FakeMiniGame* fake = StartPlay(mode);
		EXPECT_EQ(0, fake->m_nCurLevel);
		int total = 0;
		for (int a : games[k])
			total += Answer(mode, fake, a == 1);
		// Switched off by hand so that the check after the game can pass only if the mode switches
		// the avatar back on.
		mAvatars->SetAvatarEnable(false, -1);
		ASSERT_TRUE(RunUntilState(mode, 10, 3000)) << "game " << k;
		EXPECT_TRUE(mAvatars->GetAvatarEnable(-1)); // shown again after each game
		// A negative total counts as 0. A total of 100 would give 100 * 9 / 5 = 180; the
		// multiplication comes first so that the whole-number division loses less.
		expectedScore[k] = std::max(0, total * 9 / 5);
		const ChartData& r = mode->m_pPlan->results[k];
		EXPECT_EQ(expectedScore[k], r.nScore);
		EXPECT_EQ(PlayEvaluationCollection::CalculateGrade(expectedScore[k]), r.nGrade);
		EXPECT_EQ((int)std::count(games[k].begin(), games[k].end(), 1), r.nRight);
		EXPECT_EQ((int)std::count(games[k].begin(), games[k].end(), 0), r.nWrong);
		// The evaluations are already emptied at the chart, so the next game's levels start
		// without points from this one.
		EXPECT_EQ(0, mode->m_evaluations.GetCount());
		// Nothing is stored before the end of the fifth game.
		EXPECT_EQ(mBefore, playertest::ReadBytes(SaveFile()));
		Frame(mode, 1);
	}
	ASSERT_EQ(11, mode->m_nState);
	ASSERT_TRUE(RunUntilState(mode, 12, 30));

	const BrainTestRecord& b = Record().brainTestRecord;
	int levels[5];
	// The loop takes the best of the running totals, but no score is below 0, so this equals the
	// larger of the old best and the full total.
	int sum = 0, total = 0, best = old.brainTestRecord.nBestScore;
	for (int c = 0; c < 5; ++c)
	{
		// Levels stay within 0..100: a level of 4 with a change of -6 would end at 0. The previous
		// level must remain readable at offset -1.
		levels[c] = std::max(0, std::min(100, old.brainTestRecord.GetGameLevel(c, 0) + TableChange(expectedScore[c])));
		EXPECT_EQ(levels[c], b.GetGameLevel(c, 0)) << "category " << c;
		EXPECT_EQ(old.brainTestRecord.GetGameLevel(c, 0), b.GetGameLevel(c, -1));
		sum += levels[c];
		total += expectedScore[c];
		best = std::max(best, total);
	}
	EXPECT_EQ(2, b.nTestCnt);
	EXPECT_EQ(2, b.nTestGameIndex);
	EXPECT_EQ(sum / 5, b.GetCurBrainCap());
	EXPECT_EQ(5, b.GetLastBrainCap());
	EXPECT_EQ(best, b.nBestScore);
	EXPECT_EQ(1, Record().GetGameModePlayedCnt(0));
	EXPECT_EQ(sum / 5, mode->m_pBrainPage->m_data.nCurrent);
	EXPECT_EQ(5, mode->m_pBrainPage->m_data.nLast);
	EXPECT_EQ(1, mode->m_pBrainPage->m_data.nHasLast);

	// The file holds the record in memory; besides the brain-test record and the mode
	// play counts only the fields the unlock system owns may differ.
	ExpectOnlyBrainTestFieldsChanged(mBefore);

	// The result page leads on; the rank page sets the new rank's flag and saves.
	const int rank = PageRank::CalRank(sum / 5);
	// The result page reads its confirm from the title bar's own look at the touch.
	const PageTB::Button& confirm = mTitleBar->m_buttons[1];
	TouchAt(confirm.cx, confirm.cy);
	Frame(mode, 1);
	// Rank 0 was unlocked in SetUp and has no rank show, so state 13 is expected for higher ranks
	// only.
	if (rank > 0)
	{
		ASSERT_EQ(13, mode->m_nState);
		EXPECT_TRUE(Record().GetRankUnlock(rank));
		// The rank show runs to its end before its confirm button answers.
		for (int i = 0; i < 600 && mode->m_nState == 13; ++i)
			Frame(mode, 1);
	}
	// Which of the states 14 to 16 appear is left open; the confirm is repeated until the mode has
	// passed them, and the next check demands 17.
	for (int i = 0; i < 3000 && mode->m_nState >= 14 && mode->m_nState <= 16; ++i)
		Frame(mode, 1);
	EXPECT_EQ(17, mode->m_nState);
	Frame(mode, 1);
	for (int i = 0; i < 20 && mode->m_nState == 19; ++i)
		Frame(mode, 1);
	EXPECT_EQ(20, mode->m_nState);
	EXPECT_TRUE(mode->m_bReturnedToMenu);
}

TEST_F(ModeBrainTestTest, QuittingMidwayLeavesTheFileAsItWas)
{
	ModeBrainTest mode(GameModeDatabase::GAMEMODE_BRAIN_TEST);
	ASSERT_NO_FATAL_FAILURE(ToTutorial(&mode));
	FakeMiniGame* fake = StartPlay(&mode);
	// One finished game and one begun game give the mode results it could wrongly save when the
	// player quits.
	Answer(&mode, fake, true);
	ASSERT_TRUE(RunUntilState(&mode, 10, 3000));
	Frame(&mode, 1);
	ASSERT_NO_FATAL_FAILURE(ToTutorial(&mode));
	fake = StartPlay(&mode);
	Answer(&mode, fake, true);

	Frame(&mode, 2);
	ASSERT_EQ(NMMode::STATE_PAUSE, mode.m_nState);
	ASSERT_NO_FATAL_FAILURE(ChoosePauseItem(&mode, 4));
	ASSERT_EQ(4, mode.m_pages.m_pDialogBox->m_nDialogId);
	EXPECT_EQ(364, mode.m_pages.m_pDialogBox->m_nMsgTextId);
	// Declining keeps the pause; asking again and confirming unloads.
	const PageDialogBox::DialogArea no = mode.m_pages.m_pDialogBox->GetButtonRect(1);
	TouchAt(no.x, no.y);
	Frame(&mode);
	EXPECT_EQ(-1, mode.m_pages.m_pDialogBox->m_nDialogId);
	EXPECT_EQ(NMMode::STATE_PAUSE, mode.m_nState);
	ASSERT_NO_FATAL_FAILURE(ChoosePauseItem(&mode, 4));
	const PageDialogBox::DialogArea yes = mode.m_pages.m_pDialogBox->GetButtonRect(0);
	TouchAt(yes.x, yes.y);
	Frame(&mode);
	EXPECT_EQ(NMMode::STATE_UNLOADING, mode.m_nState);
	// Unloading takes several frames, so the mode is run until it reports its return to the menu.
	for (int i = 0; i < 30 && !mode.m_bReturnedToMenu; ++i)
		Frame(&mode);
	EXPECT_TRUE(mode.m_bReturnedToMenu);
	EXPECT_EQ(nullptr, mode.m_pPlaying->m_pMiniGame);
	EXPECT_EQ(mBefore, playertest::ReadBytes(SaveFile()));
}

TEST_F(ModeBrainTestTest, PausedTimeIsNotCountedInTheAnswerClock)
{
	ModeBrainTest mode(GameModeDatabase::GAMEMODE_BRAIN_TEST);
	ASSERT_NO_FATAL_FAILURE(ToTutorial(&mode));
	FakeMiniGame* fake = StartPlay(&mode);
	for (int i = 0; i < 10 && mode.m_pPlaying->m_nPhase != MiniGamePlaying::PHASE_ANSWER; ++i)
		Frame(&mode);
	ASSERT_EQ(MiniGamePlaying::PHASE_ANSWER, mode.m_pPlaying->m_nPhase);
	// Both values are read inside the answer phase, because the clock and the limit are compared
	// across the pause.
	const unsigned clock = fake->m_nAnswerClock;
	const int limit = mode.m_pPlaying->m_nLimit;
	Frame(&mode, 2);
	ASSERT_EQ(NMMode::STATE_PAUSE, mode.m_nState);
	const int limitAtPause = mode.m_pPlaying->m_nLimit;
	for (int i = 0; i < 300; ++i)
		Frame(&mode);
	Advance(1000);
	EXPECT_EQ(limitAtPause, mode.m_pPlaying->m_nLimit);
	// 300 paused frames of 33 ms, the extra second and the frame that resumes make 9900 + 1000 +
	// 33 = 10933 ms.
	const unsigned paused = 300 * 33 + 1000 + 33;
	Frame(&mode, 0);
	EXPECT_EQ(NMMode::STATE_PLAYING, mode.m_nState);
	// The clock value is moved forward by the length of the pause. The limit may have lost at most
	// the one frame in which the pause was requested.
	EXPECT_EQ(clock + paused, fake->m_nAnswerClock);
	EXPECT_LE(limit - limitAtPause, 33);
}

TEST_F(ModeBrainTestTest, BackOnTheFirstProgressScreenLeavesSavingNothing)
{
	ModeBrainTest mode(GameModeDatabase::GAMEMODE_BRAIN_TEST);
	Frame(&mode);
	// ToTutorial cannot be used here, as it would confirm state 9 and start loading. This loop
	// answers the coach, if there is one, and stops at that screen.
	for (int i = 0; i < 20 && mode.m_nState == 8; ++i)
	{
		Touch().Locked(false);
		TouchAt(10, 10);
		SkipCoachSpeech();
		Frame(&mode, 1);
	}
	ASSERT_EQ(9, mode.m_nState);
	EXPECT_EQ(12, mTitleBar->m_nButtonMask);  // back and confirm before the first game
	Frame(&mode, 0);
	EXPECT_TRUE(mode.m_bReturnedToMenu);
	EXPECT_EQ(mBefore, playertest::ReadBytes(SaveFile()));
}

TEST_F(ModeBrainTestTest, TheTutorialOpenedFromThePauseReturnsToIt)
{
	ModeBrainTest mode(GameModeDatabase::GAMEMODE_BRAIN_TEST);
	ASSERT_NO_FATAL_FAILURE(ToTutorial(&mode));
	StartPlay(&mode);
	Frame(&mode, 2);
	ASSERT_EQ(NMMode::STATE_PAUSE, mode.m_nState);
	ASSERT_NO_FATAL_FAILURE(ChoosePauseItem(&mode, 2));
	ASSERT_EQ(NMMode::STATE_TUTORIAL, mode.m_nState);
	EXPECT_EQ(1024, mTitleBar->m_nButtonMask);
	// Code 7 starts play from the tutorial before a game, but must do nothing when the tutorial
	// was opened from the pause; code 8 leads back.
	Frame(&mode, 7);
	EXPECT_EQ(NMMode::STATE_TUTORIAL, mode.m_nState);
	Frame(&mode, 8);
	EXPECT_EQ(NMMode::STATE_PAUSE, mode.m_nState);
}

TEST_F(ModeBrainTestTest, APausedTestResumesThroughTheResumeCard)
{
	ModeBrainTest mode(GameModeDatabase::GAMEMODE_BRAIN_TEST);
	ASSERT_NO_FATAL_FAILURE(ToTutorial(&mode));
	StartPlay(&mode);
	Frame(&mode, 2);
	ASSERT_EQ(NMMode::STATE_PAUSE, mode.m_nState);
	// Item 0 of the pause menu must lead straight back to play.
	ASSERT_NO_FATAL_FAILURE(ChoosePauseItem(&mode, 0));
	EXPECT_EQ(NMMode::STATE_PLAYING, mode.m_nState);
}

TEST_F(ModeBrainTestTest, SevenTestsInOneRunWrapToTheFirstTestsGames)
{
	// Seven tests in a row from the first plan: the index steps 0..5 and wraps, so the
	// seventh plays the first minigame of each category again.
	BrainTestRecord& b = Record().brainTestRecord;
	// Overrides the 1 from SetUp so that the run begins with the first plan.
	b.nTestGameIndex = 0;
	const unsigned plan[7] = {0, 1, 2, 3, 4, 5, 0};
	for (int t = 0; t < 7; ++t)
	{
		ASSERT_EQ((int)plan[t], b.nTestGameIndex) << "before test " << t + 1;
		// A new mode for every test, so the step to the next plan must travel through the player
		// record.
		std::unique_ptr<NMMode> base(mDatabaseModes->CreateGameMode(GameModeDatabase::GAMEMODE_BRAIN_TEST));
		ModeBrainTest* mode = dynamic_cast<ModeBrainTest*>(base.get());
		ASSERT_NE(nullptr, mode);
		for (int k = 0; k < 5; ++k)
		{
			ASSERT_NO_FATAL_FAILURE(ToTutorial(mode));
			EXPECT_EQ(mLists->GetMiniGame(k, plan[t]), mode->m_curMiniGameName) << "test " << t + 1 << " game " << k;
			// No answers are given: each game simply runs out, which still has to count as a
			// completed test.
			StartPlay(mode);
			ASSERT_TRUE(RunUntilState(mode, 10, 3000)) << "test " << t + 1 << " game " << k;
			Frame(mode, 1);
		}
		ASSERT_EQ(11, mode->m_nState);
		ASSERT_TRUE(RunUntilState(mode, 12, 30));
	}
	// Guards the name comparisons above, which would also hold if both sides were empty.
	EXPECT_FALSE(mLists->GetMiniGame(0, 0u).empty());
	// Six tests bring the index back to 0 and the seventh moves it to 1. The test count starts at
	// 1 from SetUp, so it ends at 8.
	EXPECT_EQ(1, b.nTestGameIndex);
	EXPECT_EQ(8, b.nTestCnt);
	EXPECT_EQ(7, Record().GetGameModePlayedCnt(0));
}

TEST_F(ModeBrainTestTest, ConfirmingTheCoachQuestionRemovesTheNativeLabels)
{
	// About half of the tests open with the coach's question: the first one that does.
	std::unique_ptr<ModeBrainTest> mode;
	// Each try builds a new mode. If half of them open with the question, 40 misses in a row have
	// a chance of about 1 in 2^40.
	for (int i = 0; i < 40 && (!mode || mode->m_nState != 8); ++i)
	{
		mode = std::make_unique<ModeBrainTest>(GameModeDatabase::GAMEMODE_BRAIN_TEST);
		Frame(mode.get());
	}
	ASSERT_EQ(8, mode->m_nState);
	// Labels are shared through NMGame, so old ones are removed first to make the count of 1 below
	// mean this label.
	NMGame::removeLabels();
	NMGame::addLabel(L"Player", 102, 17, 104, 16, nullptr, NMGame::FONT_ALIGN_LEFT);
	Touch().Locked(false);
	// While the coach still speaks the confirm button is no answer.
	TouchAt(10, 10);
	Frame(mode.get(), 1);
	EXPECT_EQ(8, mode->m_nState);
	EXPECT_EQ(1u, NMGame::GetLabels().size());
	SkipCoachSpeech();
	Frame(mode.get(), 1);
	EXPECT_TRUE(NMGame::GetLabels().empty());
	EXPECT_TRUE(RunUntilState(mode.get(), 9, 30));
	// Cleared again so that a failed check above leaves no label behind for later tests.
	NMGame::removeLabels();
}
