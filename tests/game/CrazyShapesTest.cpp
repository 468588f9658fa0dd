// CrazyShapes on the demo's cube levels, triangle figures and buttons: each board's right
// button shows its figure's triangles or the cubes taken away, a board whose bar runs out
// is answered wrongly, a right answer feeds the other board's bar, and the tutorial.
#include "DemoFolders.h"
#include "MiniGameStageFixture.h"

#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameCrazyShapes.h"

#include <set>

namespace
{
	class CrazyShapesTest : public MiniGameStageFixture
	{
	protected:
		MiniGameCrazyShapes* Start()
		{
			EXPECT_TRUE(CopyDemoFolders(mDir, {"minigames/cube", "minigames/triangles", "minigames/crazyshapes"}))
					<< "the demo data could not be made";
			Mount();
			return Create<MiniGameCrazyShapes>("CrazyShapes");
		}

		static int Missing(const CubeData& d)
		{
			int n = 0;
			for (int z = 0; z < d.m_cubeSize; ++z)
				for (int y = 0; y < d.m_cubeSize; ++y)
					for (int x = 0; x < d.m_cubeSize; ++x)
						n += d.m_cells[z][y][x] == 0;
			return n;
		}
	};
}

TEST_F(CrazyShapesTest, EachBoardsRightButtonShowsItsCountAndTheOthersDiffer)
{
	MiniGameCrazyShapes* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(g->IsPlayable());
	for (int level : {0, 50, 99})
		for (int round = 0; round < 6; ++round)
		{
			g->m_pressed = -99;
			g->SetCurrentLevel(level);
			ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
			EXPECT_EQ((int)g->m_figure->m_triangles.size(), g->m_buttonValue[g->m_triRight]) << level;
			EXPECT_EQ(Missing(g->m_cubeData), g->m_buttonValue[g->m_cubeRight]) << level;
			EXPECT_EQ(g->m_cubeAnswer, Missing(g->m_cubeData));
			EXPECT_EQ((std::set<int>{g->m_buttonValue[0], g->m_buttonValue[1], g->m_buttonValue[2]}).size(), 3u);
			EXPECT_EQ((std::set<int>{g->m_buttonValue[3], g->m_buttonValue[4], g->m_buttonValue[5]}).size(), 3u);
			EXPECT_EQ(level * 100 + 10000, g->m_timeMax);
		}
	// Buttons on y 440, 105 apart, 190 either side of the middle.
	EXPECT_EQ(427 - 190 - 105, g->GetAnswerList()->GetAnswerRect(0).getCenter().X);
	EXPECT_EQ(427 + 190 + 105, g->GetAnswerList()->GetAnswerRect(5).getCenter().X);
	EXPECT_EQ(440, g->GetAnswerList()->GetAnswerRect(5).getCenter().Y);
}

TEST_F(CrazyShapesTest, AnEmptyBarIsAWrongAnswerAndARightAnswerFeedsTheOtherBar)
{
	MiniGameCrazyShapes* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(10));
	// The triangle bar runs out: the next answer frame answers it wrongly untouched.
	g->SetMiniGameState(MiniGame::MGS_Answer);
	g->m_triTime = 20;
	EXPECT_EQ(1, Frame(33));
	EXPECT_EQ(ANSWER_WRONG, g->m_nAnswerResult);
	EXPECT_LT(g->m_pressed, 3);
	EXPECT_NE(g->m_triRight, g->m_pressed);
	EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
	ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
	EXPECT_EQ(g->m_timeMax, g->m_triTime) << "the answered board starts full";

	// A right cube answer adds 2000 + level x 30 ms to the triangle bar, never past full.
	g->SetMiniGameState(MiniGame::MGS_Answer);
	g->m_triTime = 3000;
	const irr::core::rect<int>& r = g->GetAnswerList()->GetAnswerRect(g->m_cubeRight);
	EXPECT_EQ(ANSWER_RIGHT, AnswerWithTouch(r.getCenter().X, r.getCenter().Y));
	EXPECT_NEAR(3000 + 2000 + 10 * 30, g->m_triTime, 40);
	EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
	ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
	g->SetMiniGameState(MiniGame::MGS_Answer);
	g->m_cubeTime = g->m_timeMax - 100;
	const irr::core::rect<int>& t = g->GetAnswerList()->GetAnswerRect(g->m_triRight);
	EXPECT_EQ(ANSWER_RIGHT, AnswerWithTouch(t.getCenter().X, t.getCenter().Y));
	EXPECT_EQ(g->m_timeMax, g->m_cubeTime);
}

TEST_F(CrazyShapesTest, TheTutorialAnswersEachBoardInTurn)
{
	MiniGameCrazyShapes* g = Start();
	ASSERT_NE(nullptr, g);
	for (int round = 0; round < 2; ++round)
	{
		ASSERT_TRUE(NewPuzzle(0));
		const bool cube = g->m_tutoCube;
		EXPECT_TRUE(RunState(MiniGame::MGS_TutoAnswer));
		EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
		EXPECT_EQ(cube ? g->m_cubeRight : g->m_triRight, g->m_pressed);
		EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
	}
}
