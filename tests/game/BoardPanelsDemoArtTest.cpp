// The counter panels, the question banner and the answer buttons of Triangles, Cube,
// CrazyShapes, Domino and BugCounter as the demo data draws them, at the points and scales
// their minigames paint them with: each stays on the part of the screen the player sees
// (design x 67 to 787, y 0 to 480), a counter panel below the playing title bar and around
// the count painted into it, and a board clear of the stage decorations' strips.
#include "DemoData.h"

#include "Common/ASprite.h"
#include "MiniGame/MiniGameBugCounter.h"
#include "MiniGame/MiniGameDomino.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
	namespace fs = std::filesystem;

	const fs::path& DemoData()
	{
		static const fs::path dir = demodata::Write("board_panels_demo");
		return dir;
	}

	struct Box
	{
		float left, top, right, bottom;
	};

	//! Frame f of a sprite of the demo data, painted at (x, y) scaled (sx, sy).
	Box Painted(const std::string& sprite, int f, float x, float y, float sx, float sy)
	{
		std::ifstream in(DemoData() / sprite, std::ios::binary);
		const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		ASprite s;
		if (!s.LoadFromMemory(bytes.data(), bytes.size()))
		{
			ADD_FAILURE() << sprite << ": " << s.GetLoadError();
			return {0, 0, 0, 0};
		}
		const irr::core::rect<int> r = s.GetFrameBoundingRect(f);
		return {x + sx * r.UpperLeftCorner.X, y + sy * r.UpperLeftCorner.Y, x + sx * r.LowerRightCorner.X,
			y + sy * r.LowerRightCorner.Y};
	}

	// The playing title bar covers the screen down to y 52; the digits of the counters'
	// font at scale 0.6 are 12 high and "??" is 26 wide.
	const float kBarBottom = 52, kDigitsHigh = 12, kCountWide = 26;
	const float kScreenLeft = 67, kScreenRight = 787, kScreenBottom = 480;

	struct Counter
	{
		const char* game;
		const char* sprite;
		float x, y;           // where the panel is painted, 1.2 times its size
		float countX, countY; // the count's right edge and top
	};
}

TEST(BoardPanelsDemoArt, CountersStayBelowTheTitleBarOnScreenAroundTheirCounts)
{
	const Counter counters[] = {
		{"Triangles", "data/minigames/triangles/triangles_counter.bsprite", 77, 60, 148, 61},
		{"CrazyShapes triangles", "data/minigames/triangles/triangles_counter.bsprite", 77, 60, 148, 61},
		{"Cube", "data/minigames/cube/cube_title.bsprite", 110, 70, 148, 58},
		{"CrazyShapes cubes", "data/minigames/cube/cube_title.bsprite", 854 - 123, 70, 854 - 85, 58},
	};
	for (const Counter& c : counters)
	{
		SCOPED_TRACE(c.game);
		const Box b = Painted(c.sprite, 0, c.x, c.y, 1.2f, 1.2f);
		EXPECT_GT(b.top, kBarBottom + 1);
		EXPECT_GE(b.left, kScreenLeft);
		EXPECT_LE(b.right, kScreenRight - 2);
		// The count with a margin of 2 all round.
		EXPECT_LE(b.left, c.countX - kCountWide - 2);
		EXPECT_GE(b.right, c.countX + 2);
		EXPECT_LE(b.top, c.countY - 2);
		EXPECT_GE(b.bottom, c.countY + kDigitsHigh + 2);
	}
}

TEST(BoardPanelsDemoArt, DominosBannerHoldsTheExpressionBetweenTheDecorations)
{
	// 1.1 times as wide, 15 right of the view's middle, at the expression's height 160;
	// three pieces span x 226 to 628; the decorations stand left of 127 and right of 727.
	const Box b = Painted(MiniGameDomino::m_resource[3], 0, 854 / 2 + 15, 160, 1.1f, 1.0f);
	EXPECT_GE(b.left, 127);
	EXPECT_LE(b.right, 727);
	EXPECT_LE(b.left, 226 - 10);
	EXPECT_GE(b.right, 628 + 10);
}

TEST(BoardPanelsDemoArt, BugCountersButtonsStayOnScreenApartAndBelowTheQuestion)
{
	// 1.5 times their size, centred 170 below the view's middle, a fifth of its width apart;
	// the question's bar ends at y 330.
	for (int i = 0; i < 3; ++i)
	{
		SCOPED_TRACE(i);
		const Box b = Painted(MiniGameBugCounter::k_ButtonSprite, 0, 854 / 2 + (i - 1) * (854 / 5), 240 + 170, 1.5f, 1.5f);
		EXPECT_LE(b.bottom, kScreenBottom);
		EXPECT_GE(b.top, 330);
		EXPECT_LT(b.right - b.left, 854 / 5);
		EXPECT_GE(b.left, kScreenLeft);
		EXPECT_LE(b.right, kScreenRight);
	}
}
