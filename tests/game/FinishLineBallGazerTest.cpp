// FinishLine and BallGazer: their level tables and places, the race and the row, and the
// judges: right only for the car finished at the asked rank, and only for the row shown.
#include "MiniGameStageFixture.h"

#include "Common/Mouse.h"
#include "MiniGame/MiniGameBallGazer.h"
#include "MiniGame/MiniGameFinishLine.h"

#include <set>

namespace
{
	// Tests begin with Start, which gives back the game they then drive through the fixture's
	// helpers and read by its members.
	class FinishLineTest : public MiniGameStageFixture
	{
	protected:
		MiniGameFinishLine* Start()
		{
			// Entries 1 and 2, and 6 and 7, are written as sprite and image pairs, 3 to 5 as plain
			// images. The writes come before Mount, and Mount before Create.
			const char* const* r = MiniGameFinishLine::mResource;
			WriteSprite(r[1], r[2], 7, 30, 40);
			WriteSprite(r[6], r[7], 30, 40, 24);
			for (int i : {3, 4, 5})
				WriteImage(r[i], 16, 16);
			Mount();
			return Create<MiniGameFinishLine>("FinishLine");
		}

		//! The race of a new puzzle at level, drawn.
		void Race(MiniGameFinishLine* g, int level)
		{
			// A failed ASSERT leaves only this helper, so the calling test still runs on after it.
			ASSERT_TRUE(NewPuzzle(level)) << "the race ends";
			ASSERT_EQ(g->m_carNum, g->m_finishedCount) << "every car crossed the line";
		}
	};

	class BallGazerTest : public MiniGameStageFixture
	{
	protected:
		MiniGameBallGazer* Start()
		{
			WriteSprite(MiniGameBallGazer::mResource[1], MiniGameBallGazer::mResource[2], 11, 40, 40, 1, 2);
			Mount();
			return Create<MiniGameBallGazer>("BallGazer");
		}

		void TouchColor(MiniGameBallGazer* g, int color)
		{
			// RowX is given the current palette size, so a puzzle must exist before a colour can
			// be touched. The Frame after the release lets the game take the touch.
			Release(MiniGameBallGazer::RowX(g->m_paletteNum, color), MiniGameBallGazer::k_PaletteY);
			Frame();
		}

		//! Frames until the answer hook is done; the answer result.
		int Judge(MiniGameBallGazer* g)
		{
			// The cap turns a judge that never finishes into a result of -2 instead of an endless
			// loop.
			for (int i = 0; i < 100; ++i)
				if (Frame() == 1)
					return g->m_nAnswerResult;
			return -2;
		}
	};
}

TEST_F(FinishLineTest, CarsPerLevel)
{
	MiniGameFinishLine* g = Start();
	ASSERT_NE(nullptr, g);
	for (int level = 0; level < 100; ++level)
	{
		// The argument counts from 1 while the bands below count from 0: argument 8 is the last
		// with two cars, 9 the first with three.
		g->LoadLevelData(level + 1);
		EXPECT_EQ(level <= 7 ? 2 : level <= 35 ? 3 : level <= 65 ? 4 : 5, g->m_carNum) << level;
	}
	g->LoadLevelData(1);
	EXPECT_FLOAT_EQ(1.0f, g->m_normalSpeed);
	EXPECT_FLOAT_EQ(0.0f, g->m_floatingSpeed);
	EXPECT_FLOAT_EQ(0.5f, g->m_carIntervalMin);
	EXPECT_FLOAT_EQ(1.0f, g->m_carIntervalMax);
	g->LoadLevelData(9);
	EXPECT_FLOAT_EQ(1.4f, g->m_normalSpeed) << "a new car slows the race down";
}

TEST_F(FinishLineTest, FiveButtonsStandInTwoRows)
{
	MiniGameFinishLine* g = Start();
	ASSERT_NE(nullptr, g);
	g->SetCurrentLevel(99);
	g->GeneratePuzzle();
	ASSERT_EQ(5, g->m_carNum);
	// Buttons are 160 apart. The lower row of two starts half a step further right, 347 against
	// 267, so both rows centre on x 427.
	const int expected[5][2] = {{267, 165}, {427, 165}, {587, 165}, {347, 315}, {507, 315}};
	for (int i = 0; i < 5; ++i)
	{
		EXPECT_EQ(expected[i][0], g->m_kCarSelectionPoses[i].X) << i;
		EXPECT_EQ(expected[i][1], g->m_kCarSelectionPoses[i].Y) << i;
	}
}

TEST_F(FinishLineTest, OnlyTheCarAtTheAskedRankIsRight)
{
	MiniGameFinishLine* g = Start();
	ASSERT_NE(nullptr, g);
	// These levels race two, four and five cars.
	for (int level : {0, 50, 99})
	{
		Race(g, level);
		// The finish order maps a rank to a car and the candidates map a button to a car, so the
		// two are compared by car and never by button index.
		const int right = g->m_finishOrder[g->m_askedRank];
		for (int b = 0; b < g->m_carNum; ++b)
		{
			// Clearing the choice lets every button be tried on the same race.
			g->m_chosenCar = -1;
			const irr::core::position2d<int> p = g->m_kCarSelectionPoses[b];
			EXPECT_EQ(g->m_candidates[b] == right ? ANSWER_RIGHT : ANSWER_WRONG, AnswerWithTouch(p.X, p.Y))
				<< "level " << level << " button " << b;
		}
	}
}

TEST_F(FinishLineTest, ATouchOutsideTheShownButtonsDoesNothing)
{
	MiniGameFinishLine* g = Start();
	ASSERT_NE(nullptr, g);
	Race(g, 0);
	ASSERT_EQ(2, g->m_carNum);
	g->SetMiniGameState(MiniGame::MGS_Answer);
	// where the fourth button of a five-car race would stand, and far off every button
	for (const irr::core::position2d<int> p : {irr::core::position2d<int>(300, 370), irr::core::position2d<int>(100, 50)})
	{
		Release(p.X, p.Y);
		EXPECT_EQ(0, Frame());
		EXPECT_EQ(-1, g->m_chosenCar);
	}
}

TEST_F(FinishLineTest, APuzzleNeverRepeatsThePreviousCarsAndLanes)
{
	MiniGameFinishLine* g = Start();
	ASSERT_NE(nullptr, g);
	g->SetCurrentLevel(0);
	g->GeneratePuzzle();
	for (int i = 0; i < 200; ++i)
	{
		// Copies are taken because the next GeneratePuzzle overwrites these arrays. Two entries
		// are enough, as level 0 has two cars.
		const std::vector<int> ids(g->m_carIds, g->m_carIds + 2), lanes(g->m_carLanes, g->m_carLanes + 2);
		g->GeneratePuzzle();
		// Only cars and lanes matching together count as a repeat: the same two cars with their
		// lanes swapped pass.
		EXPECT_FALSE(ids == std::vector<int>(g->m_carIds, g->m_carIds + 2) &&
				lanes == std::vector<int>(g->m_carLanes, g->m_carLanes + 2));
		EXPECT_GE(g->m_carSpeed[1], g->m_carSpeed[0]) << "the last car is never the slower";
	}
}

TEST_F(BallGazerTest, RowsAndTimesPerLevel)
{
	MiniGameBallGazer* g = Start();
	ASSERT_NE(nullptr, g);
	// Going back from level 99 to 0 in each round also shows that nothing of the larger puzzle is
	// left over.
	for (int round = 0; round < 20; ++round)
	{
		g->SetCurrentLevel(0);
		g->GeneratePuzzle();
		EXPECT_EQ(2, g->m_ballNum);
		EXPECT_EQ(g->m_puzzleColors[0], g->m_puzzleColors[1]) << "two balls of one colour";
		EXPECT_FLOAT_EQ(2.0f, g->m_showTime);
		EXPECT_EQ(4, g->m_paletteNum);

		g->SetCurrentLevel(99);
		g->GeneratePuzzle();
		EXPECT_EQ(6, g->m_ballNum);
		EXPECT_EQ(5u, std::set<int>(g->m_puzzleColors, g->m_puzzleColors + 6).size()) << "five colours, one twice";
		EXPECT_FLOAT_EQ(1.5f, g->m_showTime);
		EXPECT_EQ(5, g->m_paletteNum);
	}
}

TEST_F(BallGazerTest, TwoPuzzlesOfOneSizeNeverShowTheSameRow)
{
	MiniGameBallGazer* g = Start();
	ASSERT_NE(nullptr, g);
	g->SetCurrentLevel(10);
	g->GeneratePuzzle();
	for (int i = 0; i < 200; ++i)
	{
		// The order of the balls counts: the same colours in another order make a different row.
		const std::vector<int> before(g->m_puzzleColors, g->m_puzzleColors + g->m_ballNum);
		g->GeneratePuzzle();
		EXPECT_NE(before, std::vector<int>(g->m_puzzleColors, g->m_puzzleColors + g->m_ballNum));
	}
}

TEST_F(BallGazerTest, OnlyTheShownRowIsRight)
{
	MiniGameBallGazer* g = Start();
	ASSERT_NE(nullptr, g);
	// A wrongAt of -1 plays the whole row right, 0 or 1 spoils that one ball. Even the smallest
	// row has two balls, so both places exist.
	for (int level : {0, 50, 99})
		for (int wrongAt = -1; wrongAt < 2; ++wrongAt)
		{
			ASSERT_TRUE(NewPuzzle(level));
			g->SetMiniGameState(MiniGame::MGS_Answer);
			// a touch while the question still pops up is not taken
			TouchColor(g, g->m_puzzleColors[0]);
			// Were the early touch counted, every later pick would be shifted by one ball.
			EXPECT_EQ(0, g->m_pickedCount);
			for (int i = 0; i < 5; ++i)
				Frame();
			ASSERT_EQ(1.5f, g->m_titleScale);
			for (int i = 0; i < g->m_ballNum; ++i)
			{
				const int c = g->m_puzzleColors[i];
				// The next colour, wrapped at the palette size, is wrong yet still on the palette:
				// with four colours, 3 becomes 0.
				TouchColor(g, i == wrongAt ? (c + 1) % g->m_paletteNum : c);
			}
			// more touches are not recorded; the judge waits 650 ms after the last ball
			TouchColor(g, 0);
			EXPECT_EQ(g->m_ballNum, g->m_pickedCount);
			EXPECT_EQ(ANSWER_NONE, g->m_nAnswerResult);
			EXPECT_EQ(wrongAt < 0 ? ANSWER_RIGHT : ANSWER_WRONG, Judge(g)) << "level " << level << " wrong at " << wrongAt;
		}
}

TEST_F(BallGazerTest, ARightRowFliesOffAndAWrongOneStays)
{
	MiniGameBallGazer* g = Start();
	ASSERT_NE(nullptr, g);
	for (int result : {ANSWER_RIGHT, ANSWER_WRONG})
	{
		// The result is written on both sides of the state change, so it holds during the change
		// and in the frames after it.
		g->m_nAnswerResult = result;
		g->SetMiniGameState(MiniGame::MGS_CheckAnswer);
		g->m_nAnswerResult = result;
		for (int i = 0; i < 30; ++i)
			Frame();
		// The wrong row comes second, so the offset left by the right row must be gone by then.
		EXPECT_EQ(result == ANSWER_RIGHT, g->m_flyOffset > 0.0f);
	}
}

namespace
{
	//! FinishLine driven by its update hooks alone, on the null driver: nothing is drawn.
	class FinishLineUpdateOnlyTest : public MiniGameFixture
	{
	protected:
		// With the device timer stopped, this alone moves time on. The timer is set first, then
		// the clock, the helper timer and the input follow.
		void Step(int ms)
		{
			gRealTimeInterval = ms;
			mDevice->getTimer()->setTime(mDevice->getTimer()->getTime() + ms);
			mClock->Tick();
			GameHelper::UpdateTimer();
			mInput->Update();
		}
	};
}

TEST_F(FinishLineUpdateOnlyTest, TheRaceEndsAndThePuzzlesPlayWithoutDrawing)
{
	mDevice->getTimer()->stop();
	mDevice->getTimer()->setTime(100000);
	mClock->Tick();
	// A fixed seed makes the puzzles the same on each run.
	Math::Seed(99);
	MiniGame* mg = mFactory->CreateMiniGame("FinishLine");
	mg->Initialize();
	MiniGameFinishLine* g = static_cast<MiniGameFinishLine*>(mg);
	for (int level : {0, 50, 99})
		for (bool right : {true, false})
		{
			mg->SetCurrentLevel(level);
			mg->SetMiniGameState(MiniGame::MGS_CreatePuzzle);
			ASSERT_EQ(1, mg->UpdateOnCreatePuzzle());
			mg->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
			// The limit of 3000 steps of 33 ms allows 99 seconds of game time before the race
			// counts as stuck.
			int frames = 0;
			while (mg->UpdateOnShowPuzzle() == 0 && frames < 3000)
			{
				Step(33);
				++frames;
			}
			ASSERT_LT(frames, 3000) << "level " << level << ": the race ends";
			EXPECT_EQ(g->m_carNum, g->m_finishedCount);
			EXPECT_EQ(-2, g->m_clipState) << "the view closed";
			mg->SetMiniGameState(MiniGame::MGS_Answer);
			const int b = g->ButtonOf(g->m_finishOrder[g->m_askedRank]);
			// The wrong pick is the next button, wrapped at the car count: with two cars, button 1
			// gives 0.
			const irr::core::position2d<int> p = g->m_kCarSelectionPoses[right ? b : (b + 1) % g->m_carNum];
			TapAt(p.X, p.Y);
			ASSERT_EQ(1, mg->UpdateOnAnswer());
			EXPECT_EQ(right ? ANSWER_RIGHT : ANSWER_WRONG, mg->m_nAnswerResult) << "level " << level;
		}
	mFactory->DestroyMiniGame(mg);
}
