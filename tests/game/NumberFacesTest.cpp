// The numbers the number games draw on their balls, tiles and counters, read back from the
// real driver at the size each game draws them: a two-digit number's digits stand apart (a
// clear column between them) and closer than the narrower digit is wide, so that "15" reads
// as one number and not as "1 5"; on BallMaster's balls the digits keep to the dark middle,
// clear of the ring of full colour, where white reads.
#include "MiniGamesPlayFixture.h"

#include "FontManager.h"
#include "Lang.h"
#include "MiniGame/MiniGameBallMaster.h"
#include "MiniGame/MiniGameCubeCompare.h"
#include "MiniGame/MiniGameLogicHunter.h"
#include "MiniGame/MiniGameNumberHunter.h"
#include "3D/NMTextSceneNode.h"
#include "Utility/Math.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
	class NumberFaces : public MiniGamesPlay
	{
	protected:
		//! A pixel of a shot by the screen's own column and row (the surface stands turned).
		static const unsigned char* Pixel(const Shot& s, int column, int row)
		{
			return &s.pixels[((size_t)column * (size_t)s.width + (size_t)row) * 4];
		}

		//! The screen columns (1:1) of the design box in which shot differs from ground by
		//! 1.25 to 1 or more somewhere, as runs of neighbouring columns [first, last].
		static std::vector<std::pair<int, int>> InkRuns(const Shot& shot, const Shot& ground, const irr::core::rect<int>& box)
		{
			std::vector<std::pair<int, int>> runs;
			const int c0 = std::max(0, (box.UpperLeftCorner.X - 67) * 2 / 3), c1 = (box.LowerRightCorner.X - 67) * 2 / 3;
			const int r0 = std::max(0, box.UpperLeftCorner.Y * 2 / 3), r1 = std::min(shot.width - 1, box.LowerRightCorner.Y * 2 / 3);
			for (int c = c0; c <= c1; ++c)
			{
				bool ink = false;
				for (int r = r0; r <= r1 && !ink; ++r)
					ink = Contrast(Pixel(shot, c, r), Pixel(ground, c, r)) >= 1.25;
				if (!ink)
					continue;
				if (!runs.empty() && runs.back().second == c - 1)
					runs.back().second = c;
				else
					runs.emplace_back(c, c);
			}
			return runs;
		}

		//! The two digits of a number drawn in box: two runs of ink with the blank between
		//! them narrower than the narrower digit.
		static void ExpectOneNumber(const Shot& shot, const Shot& ground, const irr::core::rect<int>& box, const std::string& what)
		{
			const std::vector<std::pair<int, int>> runs = InkRuns(shot, ground, box);
			std::string seen;
			for (const auto& r : runs)
				seen += " [" + std::to_string(r.first) + ", " + std::to_string(r.second) + "]";
			ASSERT_EQ(2u, runs.size()) << what << ": the digits' ink columns" << seen;
			const int gap = runs[1].first - runs[0].second - 1;
			const int narrower = std::min(runs[0].second - runs[0].first + 1, runs[1].second - runs[1].first + 1);
			EXPECT_LT(gap, narrower) << what << ": " << gap << " blank columns between digits " << narrower
									 << " wide (ink columns" << seen << ")";
		}

		//! A shot with every font gone: what the picture is without its numbers (the
		//! games' draws skip the text when there is no font manager).
		template <class Driver> Shot ShootWithoutText(Driver& d)
		{
			FontManager* fonts = FontManager::msSingleton;
			FontManager::msSingleton = nullptr;
			Shot shot = Shoot(d);
			FontManager::msSingleton = fonts;
			return shot;
		}
	};
}

// BallMaster's two-digit numbers (10 to 15) on balls of every colour, the smallest, the
// largest and the largest popping in: one number each, and every pixel the number paints
// lies on the ball's dark middle, where it stands out by 4.5 to 1 at least.
TEST_F(NumberFaces, BallMasterNumbersStandAsOneInsideTheBallsMiddle)
{
	RecordingMode mode;
	MiniGamePlaying playing;
	MiniGameBallMaster* g = BallMasterToAnswer(playing, mode);
	ASSERT_NE(nullptr, g);
	for (const float scale : {g->m_sizes[0], g->m_sizes[4], g->m_sizes[4] + 0.3f})
		for (int number = 10; number <= 15; ++number)
		{
			LineUpBallMasterBalls(*g, number, scale);
			const Shot shot = Shoot(playing), ground = ShootWithoutText(playing);
			for (int c = 0; c < 6; ++c)
			{
				const BallMaster& b = g->m_manager.m_balls[c];
				const std::string what = "colour " + std::to_string(c) + ", number " + std::to_string(number) + ", scale "
					+ std::to_string(scale);
				const int x = (int)b.m_x, y = (int)b.m_y, r = (int)(g->m_ballRadius * scale) + 2;
				const irr::core::rect<int> ball(x - r, y - r, x + r, y + r);
				ExpectOneNumber(shot, ground, ball, what);
				// The middle's colour, read at the ball's centre without the number.
				const unsigned char* fill = ground.At(x, y);
				int onRing = 0;
				for (int column = (ball.UpperLeftCorner.X - 67) * 2 / 3; column <= (ball.LowerRightCorner.X - 67) * 2 / 3; ++column)
					for (int row = ball.UpperLeftCorner.Y * 2 / 3; row <= ball.LowerRightCorner.Y * 2 / 3; ++row)
					{
						const unsigned char *p = Pixel(shot, column, row), *q = Pixel(ground, column, row);
						bool changed = false, middle = true;
						for (int k = 0; k < 3; ++k)
						{
							changed = changed || std::abs(p[k] - q[k]) > 8;
							middle = middle && std::abs(q[k] - fill[k]) <= 8;
						}
						onRing += changed && !middle;
					}
				EXPECT_EQ(0, onRing) << what << ": pixels of the number off the ball's middle";
				EXPECT_GE(InkContrast(shot, &ground, ball), 4.5) << what;
			}
		}
}

// NumberHunter's two-digit numbers on its balls (waves of the last level, whose targets run
// past 20) and its target in the prompt, at rest and popping: one number each.
TEST_F(NumberFaces, NumberHunterNumbersStandAsOne)
{
	RecordingMode mode;
	MiniGamePlaying playing;
	MiniGameNumberHunter* g = PlayToAnswerUpdating<MiniGameNumberHunter>(playing, mode, "NumberHunter", 99);
	ASSERT_NE(nullptr, g);
	int balls = 0, targets = 0;
	for (int wave = 0; wave < 8; ++wave)
	{
		if (wave > 0)
			g->GeneratePuzzle();
		ASSERT_TRUE(RunUntil([&]() { return g->m_things.First() && g->m_pulseState == 0; }, 3000)) << "wave " << wave;
		g->m_hitCount = 0;
		for (const FlyingBall* b = g->m_things.First(); b; b = b->next)
		{
			if (b->value < 10 || b->value > 99)
				continue;
			NMTextSceneNode* label = g->BallLabel(b->kind);
			ASSERT_NE(nullptr, label);
			const auto [with, without] = ShootShownAndHidden(playing, label);
			const int r = (int)(b->radius * 0.8f);
			ExpectOneNumber(with, without, irr::core::rect<int>(b->x - r, b->y - r, b->x + r, b->y + r),
					"ball " + std::to_string(b->value));
			++balls;
		}
		if (g->m_target < 10 || g->m_target > 99)
			continue;
		// The prompt's target, drawn into the sentence's blanks.
		const float rest = g->m_pulseScale;
		for (const float pulse : {rest, 1.3f, 1.6f})
		{
			g->m_pulseScale = pulse;
			const Shot with = Shoot(playing);
			g->m_pulseScale = 0.0f;
			const Shot without = Shoot(playing);
			g->m_pulseScale = rest;
			const int x = g->k_PROMPT_NODE_OFFSET_X, y = g->m_viewportH - 30;
			ExpectOneNumber(with, without, irr::core::rect<int>(x - 30, y - 25, x + 70, y + 25),
					"target " + std::to_string(g->m_target) + " at pulse " + std::to_string(pulse));
		}
		++targets;
	}
	mState->update = nullptr;
	EXPECT_GT(balls, 3) << "two-digit balls seen";
	EXPECT_GT(targets, 0) << "two-digit targets seen";
}

// LogicHunter's two-digit numbers on its balls (the last level's) and on the row's tiles:
// one number each.
TEST_F(NumberFaces, LogicHunterNumbersStandAsOne)
{
	Math::Seed(11);
	RecordingMode mode;
	MiniGamePlaying playing;
	MiniGameLogicHunter* g = PlayToAnswerUpdating<MiniGameLogicHunter>(playing, mode, "LogicHunter", 99);
	ASSERT_NE(nullptr, g);
	int balls = 0;
	for (int set = 0; set < 6; ++set)
	{
		if (set > 0)
			g->GeneratePuzzle();
		ASSERT_TRUE(RunUntil([&]() { return g->m_field.Count() > 0 && g->m_popState == 0; }, 3000)) << "set " << set;
		for (const LogicBall& b : g->m_field.Balls())
		{
			if (b.number < 10 || b.number > 99 || !b.label)
				continue;
			const auto [with, without] = ShootShownAndHidden(playing, b.label);
			const int r = (int)(b.radius * 0.8f);
			ExpectOneNumber(with, without, irr::core::rect<int>(b.x - r, b.y - r, b.x + r, b.y + r),
					"ball " + std::to_string(b.number));
			++balls;
		}
	}
	mState->update = nullptr;
	EXPECT_GT(balls, 3) << "two-digit balls seen";
	// The row's tiles, their ground their own flat colour.
	const int cx = g->m_viewportX + g->m_viewportW / 2;
	g->m_slideOffset = 0;
	for (const int value : {10, 11, 17, 40, 88})
	{
		for (int i = 0; i < 5; ++i)
			g->m_row[i] = value;
		g->m_hiddenCell = 0;
		g->m_collected = value;
		const Shot with = Shoot(playing);
		for (int i = 0; i < 5; ++i)
		{
			const int x = cx - 240 + 120 * i;
			const irr::core::rect<int> tile(x - 45, 120, x + 45, 160);
			Shot ground = with;
			unsigned char common[3] = {0, 0, 0};
			pixelcontrast::Commonest(tile.UpperLeftCorner.X, tile.UpperLeftCorner.Y, tile.LowerRightCorner.X,
					tile.LowerRightCorner.Y, [&with](int px, int py) { return with.At(px, py); }, common);
			for (int column = (tile.UpperLeftCorner.X - 67) * 2 / 3; column <= (tile.LowerRightCorner.X - 67) * 2 / 3; ++column)
				for (int row = tile.UpperLeftCorner.Y * 2 / 3; row <= tile.LowerRightCorner.Y * 2 / 3; ++row)
					std::copy(common, common + 3, const_cast<unsigned char*>(Pixel(ground, column, row)));
			ExpectOneNumber(with, ground, tile, "tile " + std::to_string(i) + ", " + std::to_string(value));
		}
	}
}

// CubeCompare's two counters in every language (Japanese draws them in its own font): one
// number each, on the counts its blocks reach.
TEST_F(NumberFaces, CubeCompareCountersStandAsOne)
{
	AtAnswerInEveryLanguage("CubeCompare", 99, [this](MiniGamePlaying& playing, MiniGame* m, int lang) {
		MiniGameCubeCompare* g = static_cast<MiniGameCubeCompare*>(m);
		const int vw = g->m_viewportW;
		for (const int count : {10, 11, 17, 24, 48})
		{
			g->m_leftShown = g->m_rightShown = count;
			const Shot with = Shoot(playing), without = ShootWithoutText(playing);
			const std::string what = "language " + std::to_string(lang) + ", count " + std::to_string(count);
			ExpectOneNumber(with, without, irr::core::rect<int>(100, 60, 182, 120), what + ", left");
			ExpectOneNumber(with, without, irr::core::rect<int>(vw - 180, 60, vw - 96, 120), what + ", right");
		}
	});
}
