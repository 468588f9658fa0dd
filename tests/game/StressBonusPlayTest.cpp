// StressPushOver, BugCounter, BallMaster, LogicHunter and CrazyShapes played in the whole
// game on the demo data: each tutorial, then puzzles at levels 0, 50 and 99 answered right
// and wrong by touches. Nothing may stop, get stuck or be left behind.
#include "MiniGamesPlayFixture.h"

#include <algorithm>
#include <cmath>

#include "Common/AnimObject2D.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameBallMaster.h"
#include "MiniGame/MiniGameBugCounter.h"
#include "MiniGame/MiniGameCrazyShapes.h"
#include "MiniGame/MiniGameLogicHunter.h"
#include "MiniGame/MiniGameStressPushOver.h"
#include "Utility/Math.h"

namespace
{
	//! The shared play fixture under a suite name of this file's own.
	class StressBonusPlay : public MiniGamesPlay
	{
	};

	using Points = std::vector<irr::core::position2d<int>>;

	//! A first-row domino whose push leaves a target standing; the right one when none does.
	int WrongDomino(MiniGamePushOver& g)
	{
		for (int c = 0; c < DominoSlotTable::COLS; ++c)
		{
			const DominoSlot& s = g.m_table.slots[0][c];
			if (c == g.m_correctIdx || s.color == DominoSlot::NONE || s.part != DominoSlot::LEFT)
				continue;
			DominoSlotTable t = g.m_table;
			t.PushOneDomino(t.slots[0][c]);
			if (!t.AllTargetsFallen())
				return c;
		}
		return g.m_correctIdx;
	}

	//! A point inside ball i and inside no other ball, tried from its centre outwards; false
	//! when the random layout left none (balls it could not space apart overlap, and a tap
	//! takes every ball under it).
	bool OwnPoint(const std::vector<LogicBall>& balls, int i, irr::core::position2d<int>& p)
	{
		auto inside = [&](int k, int x, int y) {
			const float dx = (float)(x - balls[k].x), dy = (float)(y - balls[k].y);
			return balls[k].radius * balls[k].radius >= dx * dx + dy * dy;
		};
		const int r = (int)balls[i].radius;
		for (int d = 0; d <= r; d += 4)
			for (int dy = -d; dy <= d; dy += 4)
				for (int dx = -d; dx <= d; dx += 4)
				{
					const int x = balls[i].x + dx, y = balls[i].y + dy;
					bool own = inside(i, x, y);
					for (int k = 0; k < (int)balls.size() && own; ++k)
						own = k == i || !inside(k, x, y);
					if (own)
					{
						p = irr::core::position2d<int>(x, y);
						return true;
					}
				}
		return false;
	}

	//! Points on balls whose numbers add up to the target (right), or on every ball in an
	//! order whose running sum passes the target without meeting it (wrong); each point
	//! takes its ball alone.
	std::vector<irr::core::position2d<int>> HunterTaps(const MiniGameLogicHunter& g, bool right)
	{
		const std::vector<LogicBall>& balls = g.m_field.Balls();
		const int n = (int)balls.size(), T = g.m_target - g.m_collected;
		std::vector<irr::core::position2d<int>> own(n);
		std::vector<bool> hasOwn(n);
		for (int i = 0; i < n; ++i)
			hasOwn[i] = OwnPoint(balls, i, own[i]);
		std::vector<irr::core::position2d<int>> points;
		if (right)
		{
			for (int mask = 1; mask < (1 << n); ++mask)
			{
				int sum = 0;
				bool reachable = true;
				points.clear();
				for (int i = 0; i < n; ++i)
					if (mask & (1 << i))
					{
						sum += balls[i].number;
						reachable = reachable && hasOwn[i];
						points.push_back(own[i]);
					}
				if (sum == T && reachable)
					return points;
			}
			return {};
		}
		std::vector<int> order(n);
		for (int i = 0; i < n; ++i)
			order[i] = i;
		// The biggest first: the sum passes the target soonest.
		std::sort(order.begin(), order.end(), [&](int a, int b) { return balls[a].number > balls[b].number; });
		for (int rotate = 0; rotate < n; ++rotate)
		{
			int sum = 0;
			bool meets = false;
			for (int i : order)
			{
				sum += balls[i].number;
				meets = meets || sum == T;
			}
			if (!meets)
				break;
			std::rotate(order.begin(), order.begin() + 1, order.end());
		}
		for (int i : order)
			points.push_back(hasOwn[i] ? own[i] : irr::core::position2d<int>(balls[i].x, balls[i].y));
		return points;
	}

	//! A point that selects ball i: inside its hit box and in no box of a ball before
	//! it; its centre when there is none.
	irr::core::position2d<int> BallPoint(MiniGameBallMaster& g, int i)
	{
		const int h = g.HitHalf();
		auto inBox = [&](int k, int x, int y) {
			const BallMaster& b = g.m_manager.m_balls[k];
			const int bx = (int)b.m_x, by = (int)b.m_y + b.m_offsetY;
			return bx - h <= x && x <= bx + h && by - h <= y && y <= by + 2 * h;
		};
		const BallMaster& b = g.m_manager.m_balls[i];
		for (int r = 0; r <= h; r += 4)
			for (int dy = -r; dy <= r; dy += 4)
				for (int dx = -r; dx <= r; dx += 4)
				{
					const int x = (int)b.m_x + dx, y = (int)b.m_y + dy;
					bool first = inBox(i, x, y);
					for (int k = 0; k < i && first; ++k)
						first = !inBox(k, x, y);
					if (first)
						return {x, y};
				}
		return {(int)b.m_x, (int)b.m_y};
	}
}

TEST_F(StressBonusPlay, StressPushOver)
{
	Play("StressPushOver",
		 [](MiniGame* m, bool right) {
			 MiniGameStressPushOver* g = static_cast<MiniGameStressPushOver*>(m);
			 return Points{Centre(g->TouchRect(right ? g->m_correctIdx : WrongDomino(*g)))};
		 },
		 [](MiniGame* m) { return static_cast<MiniGameStressPushOver*>(m)->IsPlayable(); });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(StressBonusPlay, BugCounter)
{
	Play("BugCounter",
		 [](MiniGame* m, bool right) {
			 MiniGameBugCounter* g = static_cast<MiniGameBugCounter*>(m);
			 return Points{Centre(g->ButtonRect(right ? g->m_rightButton : Wrong(g->m_rightButton, 3)))};
		 },
		 [](MiniGame* m) {
			 MiniGameBugCounter* g = static_cast<MiniGameBugCounter*>(m);
			 return !g->m_figures.m_levels.empty() && g->m_buttonSprite.GetSprite() && g->m_promptNodes[0];
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

// On the real driver: each answer's triangle figure, turned at random, stands inside its
// button, at the easiest, a middle and the hardest level.
TEST_F(StressBonusPlay, BugCounterFiguresStandOnTheirButtons)
{
	for (int seed : {1, 2, 3})
	for (int level : {1, 50, 99})
	{
		Math::Seed(seed);
		RecordingMode mode;
		MiniGamePlaying playing;
		MiniGameBugCounter* g = static_cast<MiniGameBugCounter*>(PlayToAnswer(playing, mode, "BugCounter", level));
		ASSERT_NE(nullptr, g) << level;
		// the figures fade in with their buttons: the last show frame draws them whole
		const Shot shot = Shoot(playing);
		int inside = 0, off = 0, offX = 0, offY = 0;
		// below the question's bar, where the buttons stand
		for (int y = 340; y < 480; ++y)
			for (int x = 67; x <= 786; ++x)
			{
				if (!shot.White(x, y))
					continue;
				bool on = false;
				for (int i = 0; i < 3; ++i)
					on = on || g->ButtonRect(i).isPointInside(irr::core::position2d<int>(x, y));
				inside += on;
				if (!on && off++ == 0)
					offX = x, offY = y;
			}
		EXPECT_GT(inside, 0) << "level " << level << ": no figure drawn";
		EXPECT_EQ(0, off) << "seed " << seed << ", level " << level << ": figure lines off the buttons, the first at (" << offX << ", " << offY << ")";
	}
}

TEST_F(StressBonusPlay, BallMaster)
{
	Play("BallMaster",
		 [](MiniGame* m, bool right) {
			 MiniGameBallMaster* g = static_cast<MiniGameBallMaster*>(m);
			 // The balls stand still while the touches land.
			 for (int i = 0; i < g->m_ballCount; ++i)
				 g->m_manager.m_balls[i].m_speed = 0.0f;
			 Points touches;
			 for (int i = 0; i < g->m_ballCount; ++i)
				 if ((g->m_pick[i] == 0) == right)
				 {
					 touches.push_back(BallPoint(*g, i));
					 if (!right)
						 break;
				 }
			 return touches;
		 },
		 [](MiniGame* m) {
			 MiniGameBallMaster* g = static_cast<MiniGameBallMaster*>(m);
			 return g->m_bDataOk && g->Sprite() && g->Sprite()->GetSprite();
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

// On the real driver: the white numbers, which the player judges (even, odd, the smallest),
// read on a ball of every colour at 4.5 to 1 at least, on the smallest ball and the
// largest, with one digit and two; and the six colours stay told apart, each ball's rim
// of a colour well away from every other's.
TEST_F(StressBonusPlay, BallMasterNumbersReadOnEveryColour)
{
	RecordingMode mode;
	MiniGamePlaying playing;
	MiniGameBallMaster* g = BallMasterToAnswer(playing, mode);
	ASSERT_NE(nullptr, g);
	unsigned char rims[6][3] = {};
	for (const int size : {0, 4})
		for (const int number : {8, 14})
		{
			LineUpBallMasterBalls(*g, number, g->m_sizes[size]);
			const Shot shot = Shoot(playing);
			for (int c = 0; c < 6; ++c)
			{
				const BallMaster& b = g->m_manager.m_balls[c];
				const int x = (int)b.m_x, y = (int)b.m_y, r = (int)(g->m_ballRadius * b.m_scale * 0.5f);
				EXPECT_GE(InkContrast(shot, nullptr, irr::core::rect<int>(x - r, y - r, x + r, y + r)), 4.5)
						<< "colour " << c << ", number " << number << ", size " << g->m_sizes[size];
				// The rim: a little in from the disc's edge, below the middle.
				std::copy(shot.At(x, y + (int)(g->m_ballRadius * b.m_scale * 0.85f)),
						shot.At(x, y + (int)(g->m_ballRadius * b.m_scale * 0.85f)) + 3, rims[c]);
			}
		}
	for (int a = 0; a < 6; ++a)
		for (int b = a + 1; b < 6; ++b)
			EXPECT_GE(std::sqrt(std::pow(rims[a][0] - rims[b][0], 2.0) + std::pow(rims[a][1] - rims[b][1], 2.0)
							  + std::pow(rims[a][2] - rims[b][2], 2.0)), 60.0)
					<< "colours " << a << " and " << b;
}

TEST_F(StressBonusPlay, CrazyShapes)
{
	Play("CrazyShapes",
		 [](MiniGame* m, bool right) {
			 MiniGameCrazyShapes* g = static_cast<MiniGameCrazyShapes*>(m);
			 const int b = right ? g->m_triRight : Wrong(g->m_triRight, 3);
			 return Points{Centre(g->GetAnswerList()->GetAnswerRect(b))};
		 },
		 [](MiniGame* m) { return static_cast<MiniGameCrazyShapes*>(m)->IsPlayable(); });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(StressBonusPlay, LogicHunter)
{
	// Its sets and their layout are random, and not every set has a wrong order of taps
	// (or room for every ball): a fixed seed plays the same sets on every run.
	Math::Seed(11);
	Play("LogicHunter",
		 [](MiniGame* m, bool right) {
			 // The taps are made in order; the ball list changes as balls go, not their places.
			 return HunterTaps(*static_cast<MiniGameLogicHunter*>(m), right);
		 },
		 [](MiniGame* m) { return static_cast<MiniGameLogicHunter*>(m)->IsPlayable(); });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}
