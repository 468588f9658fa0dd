// StressPushOver on small level files: the colour shares over the whole board, the white
// first row, the row heights, the windows' speeds, bounces and opening, the judge, the
// tutorial and the mask drawn around the windows.
#include "MiniGameStageFixture.h"

#include "COpenGLESFunctions.h"

#include "MiniGame/MiniGameStressPushOver.h"
#include "MiniGame/PushOverLevelWriter.h"

#include <map>

namespace
{
	class StressPushOverTest : public MiniGameStageFixture
	{
	protected:
		void WriteArt()
		{
			WriteSprite("data/minigames/pushover/target_arrow.bsprite", "data/minigames/pushover/target_arrow.png",
					2, 20, 30, 1, 2);
			for (const char* mesh : MiniGamePushOver::DOMINO_MESH_NAME)
				WriteMesh(mesh);
			WriteMesh("data/minigames/pushover/plates_bg.x", 50.0f);
			WriteImage(MiniGameStressPushOver::k_MaskImage, 340, 240);
		}

		//! One designed board for each level number given.
		MiniGameStressPushOver* Start(std::initializer_list<int> levels)
		{
			PushOverLevelWriter w;
			for (int L : levels)
			{
				int rows, targets, dominoes, occupy;
				MiniGamePushOver::GetBoardNeeds(L, rows, targets, dominoes, occupy);
				DominoSlotTable t;
				EXPECT_TRUE(PushOverLevelWriter::DesignBoard(rows, targets, dominoes, occupy, 100u + L, t)) << L;
				w.AddBoard(t);
			}
			WriteArt();
			WriteText("data/minigames/pushover/pushoverlevels.xml", w.Build());
			Mount();
			return Create<MiniGameStressPushOver>("StressPushOver");
		}
	};
}

TEST(StressPushOver, ColourSharesSpreadOverTheWholeBoardAndTheFirstRowTurnsWhite)
{
	struct Case
	{
		int L, dominoes;
		std::vector<int> counts;  // per colour in share order, of the whole board
	};
	// 20 dominoes (the first-row one included): level 1 gives 80 / 20, level 15 50 / 50,
	// level 16 70 / 20 / 10 and level 100 five colours of 20 %.
	const Case cases[] = {{1, 20, {16, 4}}, {15, 20, {10, 10}}, {16, 20, {14, 4, 2}}, {100, 20, {4, 4, 4, 4, 4}}};
	for (const Case& k : cases)
	{
		DominoSlotTable t;
		t.ResetTable();
		t.SetDomino(0, 0, DominoSlot::BLUE, false);
		for (int i = 0; i < k.dominoes - 1; ++i)
			t.SetDomino(1 + i / 6, 2 * (i % 6), DominoSlot::BLUE, false);
		Math::Seed(7);
		int colours[5];
		ASSERT_EQ((int)k.counts.size(), MiniGameStressPushOver::PaintShares(t, k.L, colours)) << k.L;
		std::map<int, int> seen;
		for (int r = 0; r < DominoSlotTable::ROWS; ++r)
			for (int c = 0; c < DominoSlotTable::COLS; ++c)
				if (t.slots[r][c].color != DominoSlot::NONE && t.slots[r][c].part == DominoSlot::LEFT)
				{
					EXPECT_EQ(r == 0, t.slots[r][c].color == DominoSlot::WHITE) << k.L;
					++seen[r == 0 ? -1 : t.slots[r][c].color];
				}
		// The first-row domino drew a colour before it turned white: one of the counts
		// is short by one.
		int shortBy = 0;
		for (size_t i = 0; i < k.counts.size(); ++i)
		{
			EXPECT_LT(colours[i], 5);
			const int d = k.counts[i] - seen[colours[i]];
			EXPECT_TRUE(d == 0 || d == 1) << k.L << " colour " << i;
			shortBy += d;
		}
		EXPECT_EQ(1, shortBy) << k.L;
	}
}

TEST(StressPushOver, WindowSpeedsFollowTheLevel)
{
	EXPECT_FLOAT_EQ(-100.6f, MiniGameStressPushOver::WindowSpeed(0, 1));
	EXPECT_FLOAT_EQ(120.8f, MiniGameStressPushOver::WindowSpeed(1, 1));
	EXPECT_FLOAT_EQ(100.6f, MiniGameStressPushOver::WindowSpeed(2, 1));
	EXPECT_FLOAT_EQ(-160.0f, MiniGameStressPushOver::WindowSpeed(0, 100));
	EXPECT_FLOAT_EQ(200.0f, MiniGameStressPushOver::WindowSpeed(1, 100));
}

TEST_F(StressPushOverTest, RowHeightsWindowsAndTheirStartFollowTheBoard)
{
	MiniGameStressPushOver* game = Start({1, 16, 41, 67});
	ASSERT_NE(nullptr, game);
	ASSERT_TRUE(game->IsPlayable());
	const std::pair<int, int> heights[] = {{0, 350}, {15, 375}, {40, 390}, {66, 410}};
	for (auto [level, y] : heights)
	{
		game->SetCurrentLevel(level);
		ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
		EXPECT_EQ(y, game->m_tableView.posY) << level;
		const int rows = game->m_table.GetRowNum();
		EXPECT_EQ(5 + (y > 350) + (y > 375) + (y > 390), rows);
		for (int i = 0; i < 3; ++i)
		{
			EXPECT_EQ((float)MiniGameStressPushOver::LightCirclePos[i][0], game->m_lightCircles[i]->x);
			EXPECT_EQ((float)MiniGameStressPushOver::LightCirclePos[i][1], game->m_lightCircles[i]->y);
			EXPECT_EQ(0, game->m_lightCircles[i]->radius);
			EXPECT_FLOAT_EQ(MiniGameStressPushOver::WindowSpeed(i, level + 1), game->m_lightCircles[i]->speed);
		}
		// The show opens the windows to 80, 100 and 80 within about half a second.
		game->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
		int frames = 1;
		while (Frame() == 0)
			++frames;
		EXPECT_GE(frames, 15);
		EXPECT_LE(frames, 17);
		EXPECT_EQ(80, game->m_lightCircles[0]->radius);
		EXPECT_EQ(100, game->m_lightCircles[1]->radius);
		EXPECT_EQ(80, game->m_lightCircles[2]->radius);
	}
}

TEST_F(StressPushOverTest, WindowsBounceBetweenTheEdgesAndOpenAfterTheTap)
{
	MiniGameStressPushOver* game = Start({1});
	ASSERT_NE(nullptr, game);
	ASSERT_TRUE(NewPuzzle(0));
	LightCircle& c = *game->m_lightCircles[1];
	c.x = 330.0f;
	c.radius = 100;
	c.speed = 120.0f;
	game->StepWindows(0.1f);  // 342 + 100 passes 440: back to 340, turned
	EXPECT_FLOAT_EQ(340.0f, c.x);
	EXPECT_FLOAT_EQ(-120.0f, c.speed);
	c.x = 145.0f;
	game->StepWindows(0.1f);  // 133 - 100 is below 40: put to 140, turned
	EXPECT_FLOAT_EQ(140.0f, c.x);
	EXPECT_FLOAT_EQ(120.0f, c.speed);

	// Waiting for the tap a frame moves the windows twice.
	game->SetMiniGameState(MiniGame::MGS_Answer);
	Frame(50);  // the next frame's interval is 50 ms
	c.x = 230.0f;
	c.speed = 120.0f;
	Frame(50);
	EXPECT_NEAR(230.0f + 2 * 0.05f * 120.0f, c.x, 0.01f);
	// After the tap they open at 800 px/s and stop moving.
	const irr::core::rect<int> r = game->TouchRect(game->m_correctIdx);
	Release(r.getCenter().X, r.getCenter().Y);
	Frame(50);
	const float x = c.x;
	const int radius = c.radius;
	Frame(50);
	EXPECT_EQ(radius + 40, c.radius);
	EXPECT_EQ(x, c.x);
	EXPECT_EQ(ANSWER_RIGHT, game->m_nAnswerResult);
}

TEST_F(StressPushOverTest, OnlyAPushThatTopplesEveryTargetIsRightAndTheTutorialPushesIt)
{
	MiniGameStressPushOver* game = Start({1, 50, 100});
	ASSERT_NE(nullptr, game);
	for (int level : {0, 49, 99})
		for (int c = 0; c < DominoSlotTable::COLS; ++c)
		{
			ASSERT_TRUE(NewPuzzle(level));
			const DominoSlot& s = game->m_table.slots[0][c];
			if (s.color == DominoSlot::NONE || s.part != DominoSlot::LEFT)
				continue;
			DominoSlotTable t = game->m_table;
			t.PushOneDomino(t.slots[0][c]);
			const int expected = t.AllTargetsFallen() ? ANSWER_RIGHT : ANSWER_WRONG;
			const irr::core::rect<int> r = game->TouchRect(c);
			EXPECT_EQ(expected, AnswerWithTouch(r.getCenter().X, r.getCenter().Y)) << level << " column " << c;
			EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
		}

	ASSERT_TRUE(NewPuzzle(0));
	game->m_nAnswerResult = ANSWER_NONE;
	EXPECT_TRUE(RunState(MiniGame::MGS_TutoAnswer));
	EXPECT_EQ(ANSWER_RIGHT, game->m_nAnswerResult);
	EXPECT_TRUE(game->m_table.AllTargetsFallen());
}

TEST_F(StressPushOverTest, TheMaskCoversTheTableOutsideTheWindows)
{
	MiniGameStressPushOver* game = Start({1});
	ASSERT_NE(nullptr, game);
	ASSERT_TRUE(NewPuzzle(0));
	game->SetMiniGameState(MiniGame::MGS_Answer);
	for (LightCircle* c : game->m_lightCircles)
		c->speed = 0.0f;
	irr::video::IVideoDriver* driver = mDevice->getVideoDriver();
	driver->beginScene(true, true, irr::video::SColor(0xFF000000));
	game->RenderOnAnswer();
	// The mask is white here, the clear colour black. The surface holds the logical
	// screen turned: its pixel (y, x) shows logical point (x, y).
	auto at = [](int lx, int ly) {
		unsigned char p[4] = {0, 0, 0, 0};
		irr::video::GL.glReadPixels(ly, lx, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
		return (p[0] << 16) | (p[1] << 8) | p[2];
	};
	// Logical (420, 100) lies on the mask, right of the windows standing at x 230.
	LightCircle& w1 = *game->m_lightCircles[1];
	EXPECT_EQ(0xFFFFFF, at(420, 100)) << "outside the windows the mask shows";
	EXPECT_NE(0xFFFFFF, at((int)w1.x, (int)w1.y)) << "inside a window the mask is cut away";
	driver->endScene();
}
