// Traveling and TroutRoute: their routes of neighbouring cells, the reveal, the steps a
// touch makes (and the ones it does not), the rule and numbers of TroutRoute, and both
// tutorials.
#include "MiniGameStageFixture.h"

#include "MiniGame/GridRoute.h"
#include "MiniGame/MiniGameTravelling.h"
#include "MiniGame/MiniGameTroutRoute.h"

#include "COpenGLESFunctions.h"

#include <set>

namespace
{
	//! Every slot 0..n-1 is a neighbour of the next one as its direction says, on the
	//! board, and no cell repeats.
	template <class Point>
	void ExpectRoute(const Point* route, int n, int columns, int rows)
	{
		std::set<std::pair<int, int>> cells;
		for (int i = 0; i <= n; ++i)
		{
			EXPECT_TRUE(route[i].x >= 0 && route[i].x < columns && route[i].y >= 0 && route[i].y < rows) << i;
			EXPECT_TRUE(cells.insert({route[i].x, route[i].y}).second) << "cell repeated at " << i;
			if (i == n)
				break;
			int x = route[i + 1].x, y = route[i + 1].y;
			GridRoute::Step((int)route[i].direction, x, y);
			EXPECT_EQ(x, route[i].x) << i;
			EXPECT_EQ(y, route[i].y) << i;
		}
		EXPECT_EQ(GridRoute::FREE, (int)route[n + 1].direction);
	}

	class TravelingTest : public MiniGameStageFixture
	{
	protected:
		MiniGameTravelling* Start()
		{
			// Squares 46 x 46, the board (frame 9) 292 x 236: 438 x 354 at 1.5 times.
			std::vector<std::pair<int, int>> sizes(10, {46, 46});
			sizes[9] = {292, 236};
			WriteSprite(MiniGameTravelling::k_Sprite, MiniGameTravelling::k_Image, 10, 46, 46, 0, 1, sizes);
			Mount();
			return Create<MiniGameTravelling>("Traveling");
		}

		//! A finger put down on square (x, y) and held for one answer frame, then lifted.
		int Step(MiniGameTravelling& g, int x, int y)
		{
			Touch().m_cursorX = g.SquareX(x);
			Touch().m_cursorY = g.SquareY(y);
			Touch().PressButton(0);
			const int r = Frame();
			Touch().ReleaseButton(0);
			Frame();
			return r;
		}
	};

	class TroutRouteTest : public MiniGameStageFixture
	{
	protected:
		MiniGameTroutRoute* Start()
		{
			// Cells 50 x 50 (frames 3, 4 and 51), the rest 12 x 16; the trout's four animations.
			std::vector<std::pair<int, int>> sizes(60, {12, 16});
			sizes[3] = sizes[4] = sizes[51] = {50, 50};
			WriteSprite(MiniGameTroutRoute::k_Sprite, MiniGameTroutRoute::k_Image, 60, 12, 16, 4, 1, sizes);
			Mount();
			return Create<MiniGameTroutRoute>("TroutRoute");
		}

		//! A finger put down on cell (x, y) for one answer frame, then lifted.
		void Put(MiniGameTroutRoute& g, int x, int y)
		{
			Touch().m_cursorX = g.CellCentreX(x);
			Touch().m_cursorY = g.CellCentreY(y);
			Touch().PressButton(0);
			Frame();
			Touch().ReleaseButton(0);
			Frame();
		}
	};
}

TEST_F(TravelingTest, RoutesGrowWithTheLevelAndTheRevealSpeedsUp)
{
	MiniGameTravelling* g = Start();
	ASSERT_NE(nullptr, g);
	const int cases[][3] = {{0, 4, 500}, {50, 7, 275}, {99, 9, 55}};
	for (const auto& c : cases)
		for (int round = 0; round < 300; ++round)
		{
			g->SetCurrentLevel(c[0]);
			g->GeneratePuzzle();
			ASSERT_EQ(c[1], g->m_n);
			ASSERT_EQ(c[2], g->m_stepTime);
			EXPECT_EQ(TravellingPoint::GOAL, g->m_route[g->m_n].direction);
			ExpectRoute(g->m_route, g->m_n, 5, 4);
		}
}

TEST_F(TravelingTest, TheRevealGoesSquareByStepTime)
{
	MiniGameTravelling* g = Start();
	ASSERT_NE(nullptr, g);
	g->SetCurrentLevel(99);
	ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
	g->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
	int frames = 0;
	std::vector<int> revealed = {g->m_revealIdx}, shown = {g->RevealedShown()};
	while (Frame(11) == 0 && frames++ < 1000)
		if (revealed.back() != g->m_revealIdx)
		{
			revealed.push_back(g->m_revealIdx);
			shown.push_back(g->RevealedShown());
		}
	// 55 ms a square: nine squares, then one more step to the answer.
	EXPECT_EQ((std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}), revealed);
	// Only the four latest revealed squares show.
	EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 4, 4, 4, 4, 4}), shown);
	EXPECT_EQ(9, g->m_curShowAnswerIdx);
	EXPECT_EQ(9, (int)std::count(mSound.calls.begin(), mSound.calls.end(), "Play 57 1"));
}

TEST_F(TravelingTest, StepsAlongTheRouteAreRightAnOtherNeighbourIsWrong)
{
	MiniGameTravelling* g = Start();
	ASSERT_NE(nullptr, g);
	for (int level : {0, 50, 99})
	{
		SCOPED_TRACE(level);
		ASSERT_TRUE(NewPuzzle(level));
		g->SetMiniGameState(MiniGame::MGS_Answer);
		const int n = g->m_n;
		// The current square and one two cells away: nothing.
		const TravellingPoint goal = g->m_route[n];
		EXPECT_EQ(0, Step(*g, goal.x, goal.y));
		const int far = goal.x >= 2 ? goal.x - 2 : goal.x + 2;
		EXPECT_EQ(0, Step(*g, far, goal.y));
		EXPECT_EQ(n, g->m_curShowAnswerIdx);
		for (int i = n - 1; i >= 1; --i)
			EXPECT_EQ(0, Step(*g, g->m_route[i].x, g->m_route[i].y)) << i;
		EXPECT_EQ(1, Step(*g, g->m_route[0].x, g->m_route[0].y));
		EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
		ASSERT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
		EXPECT_EQ(n + 1, g->m_particleStep) << "every square of the route burst";

		ASSERT_TRUE(NewPuzzle(level));
		g->SetMiniGameState(MiniGame::MGS_Answer);
		const TravellingPoint& c = g->m_route[g->m_n];
		int wrong = -1;
		for (int d = 0; d < 4 && wrong < 0; ++d)
		{
			int x = c.x, y = c.y;
			GridRoute::Step(d, x, y);
			if (x >= 0 && y >= 0 && x < 5 && y < 4 && d != (int)g->m_route[g->m_n - 1].direction)
				wrong = d;
		}
		ASSERT_GE(wrong, 0);
		int x = c.x, y = c.y;
		GridRoute::Step(wrong, x, y);
		EXPECT_EQ(1, Step(*g, x, y));
		EXPECT_EQ(ANSWER_WRONG, g->m_nAnswerResult);
		EXPECT_EQ(g->m_n, g->m_curShowAnswerIdx) << "the wrong step is undone";
	}
}

TEST_F(TravelingTest, TheTutorialWalksTheRoute)
{
	MiniGameTravelling* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	ASSERT_TRUE(RunState(MiniGame::MGS_TutoAnswer));
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
	EXPECT_EQ(0, g->m_curShowAnswerIdx);
}

TEST_F(TroutRouteTest, GridsStepsAndNumbersFollowTheLevel)
{
	MiniGameTroutRoute* g = Start();
	ASSERT_NE(nullptr, g);
	const struct
	{
		int level, size, steps, lo, hi, top;
	} cases[] = {{0, 3, 4, 1, 2, 17}, {20, 3, 4, 5, 8, 99}, {21, 4, 4, 5, 8, 99}, {95, 4, 12, 13, 16, 198}};
	for (const auto& c : cases)
		for (int round = 0; round < 200; ++round)
		{
			SCOPED_TRACE(c.level);
			g->SetCurrentLevel(c.level);
			g->GeneratePuzzle();
			ASSERT_EQ(c.size, g->m_columns);
			ASSERT_EQ(c.size, g->m_rows);
			ASSERT_EQ(c.steps, g->m_steps);
			EXPECT_TRUE(std::abs(g->m_step) >= c.lo && std::abs(g->m_step) <= c.hi) << g->m_step;
			EXPECT_EQ(TroutRoutePoint::ENTRY, g->m_route[g->m_steps].direction);
			const TroutRoutePoint& e = g->m_route[g->m_steps];
			EXPECT_TRUE(e.x == 0 || e.y == 0 || e.x == c.size - 1 || e.y == c.size - 1) << "the entry is on the edge";
			ExpectRoute(g->m_route, g->m_steps, c.size, c.size);
			std::set<int> numbers;
			for (int r = 0; r < c.size; ++r)
				for (int col = 0; col < c.size; ++col)
				{
					const int v = g->m_grid[r][col];
					EXPECT_TRUE(v >= 0 && v <= c.top) << v;
					numbers.insert(v);
				}
			EXPECT_EQ((size_t)(c.size * c.size), numbers.size()) << "every number differs";
			for (int k = 0; k < g->m_steps; ++k)
			{
				const TroutRoutePoint& p = g->m_route[k];
				const TroutRoutePoint& q = g->m_route[k + 1];
				EXPECT_EQ(g->m_grid[q.y][q.x] + g->m_step, g->m_grid[p.y][p.x]);
			}
		}
	// A step of 10 is never asked, though the ranges hold it.
	for (int level = 35; level < 100; ++level)
		for (int round = 0; round < 20; ++round)
		{
			g->SetCurrentLevel(level);
			g->GeneratePuzzle();
			ASSERT_NE(10, std::abs(g->m_step)) << level;
		}
}

TEST_F(TroutRouteTest, MovesAlongTheRuleAreRightAnOpenCellOffTheRouteIsWrong)
{
	MiniGameTroutRoute* g = Start();
	ASSERT_NE(nullptr, g);
	for (int level : {0, 50, 99})
	{
		SCOPED_TRACE(level);
		ASSERT_TRUE(NewPuzzle(level));
		g->SetMiniGameState(MiniGame::MGS_Answer);
		const int s = g->m_steps;
		for (int k = s - 1; k >= 0; --k)
		{
			// The visited cell behind takes no move.
			if (k < s - 1)
				Put(*g, g->m_route[k + 2].x, g->m_route[k + 2].y);
			EXPECT_EQ(k + 1, g->m_current);
			Put(*g, g->m_route[k].x, g->m_route[k].y);
		}
		EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
		EXPECT_EQ(0, g->m_current);
		ASSERT_TRUE(RunState(MiniGame::MGS_CheckAnswer));

		ASSERT_TRUE(NewPuzzle(level));
		g->SetMiniGameState(MiniGame::MGS_Answer);
		const TroutRoutePoint& c = g->m_route[s];
		int wx = -1, wy = -1;
		for (int d = 0; d < 4 && wx < 0; ++d)
		{
			int x = c.x, y = c.y;
			GridRoute::Step(d, x, y);
			if (g->IsOpen(x, y) && d != (int)g->m_route[s - 1].direction)
			{
				wx = x;
				wy = y;
			}
		}
		if (wx < 0)
			continue; // an entry in a corner whose one neighbour is the route
		Put(*g, wx, wy);
		EXPECT_EQ(ANSWER_WRONG, g->m_nAnswerResult);
		EXPECT_EQ(s, g->m_current);
		EXPECT_EQ(wx, g->m_chosenX) << "the wrong cell is the one marked";
		EXPECT_EQ(wy, g->m_chosenY);
	}
}

TEST_F(TroutRouteTest, TheTutorialSwimsTheRouteAndTheParticlesFollowIt)
{
	MiniGameTroutRoute* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(30));
	ASSERT_TRUE(RunState(MiniGame::MGS_TutoAnswer));
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
	EXPECT_EQ(0, g->m_current);
	// One cell each 100 ms from the entry on: (steps + 2) tenths of a second.
	g->SetMiniGameState(MiniGame::MGS_CheckAnswer);
	int frames = 0;
	while (Frame(50) == 0 && frames < 200)
		++frames;
	EXPECT_EQ(2 * (g->m_steps + 2), frames);
}

TEST_F(TroutRouteTest, TheWrongCellIsPaintedWithFrame51)
{
	// As Start(), but frame 51 is cut from the red right half of the image, every other
	// frame from its white left half.
	ASpriteWriter writer(128, 64);
	for (int i = 0; i < 60; ++i)
	{
		const bool cell = i == 3 || i == 4 || i == 51;
		const int fw = cell ? 50 : 12, fh = cell ? 50 : 16;
		const int m = writer.AddModule(i == 51 ? 64 : 0, 0, fw, fh);
		writer.AddFrame({{m, -fw / 2, -fh / 2, 0}}, -fw / 2, -fh / 2, fw - fw / 2, fh - fh / 2);
	}
	for (int a = 0; a < 4; ++a)
		writer.AddAnim({{0, 1, 0, 0, 0}});
	std::filesystem::create_directories((mDir / MiniGameTroutRoute::k_Sprite).parent_path());
	std::string error;
	ASSERT_TRUE(writer.Write((mDir / MiniGameTroutRoute::k_Sprite).string(), error)) << error;
	std::filesystem::create_directories((mDir / MiniGameTroutRoute::k_Image).parent_path());
	SpriteImage image(128, 64);
	image.FillRect(0, 0, 64, 64, 0xFFFFFFFFu);
	image.FillRect(64, 0, 64, 64, 0xFFFF0000u);
	ASSERT_TRUE(image.WritePng((mDir / MiniGameTroutRoute::k_Image).string(), error)) << error;
	Mount();
	MiniGameTroutRoute* g = Create<MiniGameTroutRoute>("TroutRoute");
	ASSERT_NE(nullptr, g);

	// The red pixels of the answer picture: their count and bounding box over a grid of
	// points of the surface.
	auto redBox = [&](irr::core::rect<int>& box) {
		mDevice->getVideoDriver()->beginScene(true, true, irr::video::SColor(0xFF64658C));
		g->RenderOnAnswer();
		int count = 0;
		for (int y = 0; y < 480; y += 3)
			for (int x = 67; x < 787; x += 3)
			{
				unsigned char p[4] = {0, 0, 0, 0};
				irr::video::GL.glReadPixels(y * 2 / 3, (x - 67) * 2 / 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
				if (p[0] > 200 && p[1] < 60 && p[2] < 60)
				{
					box = count++ ? box : irr::core::rect<int>(x, y, x, y);
					box.addInternalPoint(x, y);
				}
			}
		mDevice->getVideoDriver()->endScene();
		return count;
	};
	for (int round = 0; round < 5; ++round)
	{
		ASSERT_TRUE(NewPuzzle(0));
		g->SetMiniGameState(MiniGame::MGS_Answer);
		const TroutRoutePoint& c = g->m_route[g->m_steps];
		int wx = -1, wy = -1;
		for (int d = 0; d < 4 && wx < 0; ++d)
		{
			int x = c.x, y = c.y;
			GridRoute::Step(d, x, y);
			if (g->IsOpen(x, y) && d != (int)g->m_route[g->m_steps - 1].direction)
			{
				wx = x;
				wy = y;
			}
		}
		if (wx < 0)
			continue;
		irr::core::rect<int> box;
		EXPECT_EQ(0, redBox(box)) << "no cell is marked before a wrong touch";
		Put(*g, wx, wy);
		ASSERT_EQ(ANSWER_WRONG, g->m_nAnswerResult);
		ASSERT_GT(redBox(box), 100);
		// A square, and it follows the marked cell to another one.
		EXPECT_NEAR(box.getWidth(), box.getHeight(), 6);
		EXPECT_LT(box.getWidth(), 2 * g->m_cellSize);
		const irr::core::position2d<int> before = box.getCenter();
		g->m_chosenX = wx == 0 ? 1 : wx - 1;
		g->m_chosenY = wy == 0 ? 1 : wy - 1;
		ASSERT_GT(redBox(box), 100);
		const irr::core::position2d<int> after = box.getCenter();
		EXPECT_GT(std::abs(after.X - before.X) + std::abs(after.Y - before.Y), 40);
		return;
	}
	FAIL() << "no entry with an open neighbour off the route";
}
