// Ninja: the waves and the asked ninja, the show's timing, touching a hole (press and
// release), the tutorial, and a level file with bad or missing records.
#include "MiniGameStageFixture.h"

#include "MiniGame/MiniGameLevelWriters.h"
#include "MiniGame/MiniGameNinja.h"

#include <set>

namespace
{
	class NinjaTest : public MiniGameStageFixture
	{
	protected:
		MiniGameNinja* Start(std::vector<NinjaLevel> levels = {})
		{
			for (int k = (int)levels.size(); k < 100; ++k)
				levels.push_back({1 + k % 4, 10, std::min(60 / (1 + k % 4), 1 + k / 10)});
			WriteFile(MiniGameNinja::k_LevelFile, MiniGameLevelWriters::NinjaFile(levels));
			// Frames 0..3 the colours, 4 the board (100 x 60, drawn 1.5 times); animations of
			// the pops, the strike and the highlight.
			WriteSprite(MiniGameNinja::k_Sprite, MiniGameNinja::k_Image, 5, 20, 20, 6, 7,
					{{20, 20}, {20, 20}, {20, 20}, {20, 20}, {100, 60}});
			Mount();
			return Create<MiniGameNinja>("Ninja");
		}

		//! A touch pressed in one frame and released in the next on (x, y); the answer.
		int Touch2(int x, int y)
		{
			mGame->SetMiniGameState(MiniGame::MGS_Answer);
			Touch().m_cursorX = x;
			Touch().m_cursorY = y;
			Touch().PressButton(0);
			int r = Frame();
			Touch().ReleaseButton(0);
			r = Frame();
			return r == 1 ? mGame->m_nAnswerResult : ANSWER_NONE;
		}
	};
}

TEST_F(NinjaTest, WavesNeverRepeatAPlacesHoleAndTheAskedNinjaIsOfTheLastWave)
{
	MiniGameNinja* g = Start();
	ASSERT_NE(nullptr, g);
	for (int level = 0; level < 100; level += 7)
		for (int round = 0; round < 5; ++round)
		{
			SCOPED_TRACE(level);
			g->SetCurrentLevel(level);
			g->GeneratePuzzle();
			const int A = g->m_perWave, C = g->m_waves;
			for (int s = 0; s < C; ++s)
			{
				std::set<int> holes, colours;
				for (int j = 0; j < A; ++j)
				{
					holes.insert(g->m_holes[s * A + j]);
					colours.insert(g->m_colors[s * A + j]);
					if (s > 0)
						EXPECT_NE(g->m_holes[(s - 1) * A + j], g->m_holes[s * A + j]);
				}
				EXPECT_EQ((size_t)A, holes.size());
				EXPECT_EQ((size_t)A, colours.size());
			}
			const int q = g->m_nQuestionValue;
			EXPECT_GE(q, A * (C - 1));
			EXPECT_LT(q, A * C);
			if (A == 1)
				EXPECT_EQ(C - 1, q) << "one a wave: always the last";
		}
}

TEST_F(NinjaTest, TheShowRunsWaveByWave)
{
	MiniGameNinja* g = Start({{2, 10, 3}});
	ASSERT_NE(nullptr, g);
	g->SetCurrentLevel(0);
	ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
	mGame->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
	// Two ninjas a wave, 330 ms each: waves end at 660, 1320 and 1980 ms.
	int frames = 0;
	while (Frame() == 0 && frames < 200)
		++frames;
	// Updates: the one of entering the state, the frames that went on, the last one.
	EXPECT_EQ(1980 / 33 + 1, 1 + frames + 1);
	EXPECT_EQ(6, g->m_shown);
	EXPECT_EQ(3, g->m_popPhase);
	EXPECT_EQ(3, std::count(mSound.calls.begin(), mSound.calls.end(), "Play 34 1"));
}

TEST_F(NinjaTest, TouchingAHoleJudgesTheAskedNinja)
{
	MiniGameNinja* g = Start();
	ASSERT_NE(nullptr, g);
	for (int level : {0, 50, 99})
		for (int pick = 0; pick < 2; ++pick)
		{
			SCOPED_TRACE(level);
			ASSERT_TRUE(NewPuzzle(level));
			const int asked = g->m_holes[g->m_nQuestionValue];
			const int hole = pick == 0 ? asked : (asked + 1) % 15;
			EXPECT_EQ(pick == 0 ? ANSWER_RIGHT : ANSWER_WRONG,
					Touch2(g->m_holeCentres[hole][0], g->m_holeCentres[hole][1]));
			EXPECT_EQ(hole, g->m_nGivenAnswer);
			EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
		}
	// Released off the board: the answer stays open. On a shared border: the later cell.
	ASSERT_TRUE(NewPuzzle(10));
	EXPECT_EQ(ANSWER_NONE, Touch2(g->m_boardX - 5, g->m_boardY + 5));
	const int border = (int)(g->m_boardX + g->m_cellW * 2);
	EXPECT_EQ(2, g->HoleAt(border, g->m_boardY + 1));
	EXPECT_EQ(5, g->HoleAt(g->m_boardX + 1, (int)(g->m_boardY + g->m_cellH)));
	EXPECT_EQ(-1, g->HoleAt(g->m_boardX, g->m_boardY - 1));
}

TEST_F(NinjaTest, TheTutorialTouchesTheAskedHole)
{
	MiniGameNinja* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	ASSERT_TRUE(RunState(MiniGame::MGS_TutoAnswer));
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
	EXPECT_EQ(g->m_holes[g->m_nQuestionValue], g->m_nGivenAnswer);
}

TEST_F(NinjaTest, BadRecordsAreClamped)
{
	MiniGameNinja* g = Start({{0, 10, 5}, {7, 10, 2}, {2, 10, 0}, {4, 10, 40}, {-3, 10, -2}});
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(g->IsPlayable());
	const struct
	{
		int level, a, c;
	} rows[] = {{0, 1, 5}, {1, 4, 2}, {2, 2, 1}, {3, 4, 15}, {4, 1, 1}};
	for (const auto& r : rows)
	{
		ASSERT_TRUE(NewPuzzle(r.level));
		EXPECT_EQ(r.a, g->m_perWave) << r.level;
		EXPECT_EQ(r.c, g->m_waves) << r.level;
		const int asked = g->m_holes[g->m_nQuestionValue];
		EXPECT_EQ(ANSWER_RIGHT, Touch2(g->m_holeCentres[asked][0], g->m_holeCentres[asked][1]));
	}
}

TEST_F(NinjaTest, AMissingLevelFileEndsEveryStateAtOnce)
{
	WriteSprite(MiniGameNinja::k_Sprite, MiniGameNinja::k_Image, 5, 20, 20, 6, 7);
	Mount();
	MiniGameNinja* g = Create<MiniGameNinja>("Ninja");
	ASSERT_NE(nullptr, g);
	EXPECT_FALSE(g->IsPlayable());
	ExpectEveryStateEndsAtOnce();
}
