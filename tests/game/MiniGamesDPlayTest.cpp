// MathLogic, Snowflake, BusJourney, Traveling and TroutRoute played in the whole game on
// the demo data: each tutorial, then puzzles at levels 0, 50 and 99 answered right and
// wrong by touches. Nothing may stop, get stuck or be left behind.
#include "MiniGamesPlayFixture.h"
#include "SnowflakeFinger.h"

#include "Root.h"
#include "irrlicht.h"

#include "MiniGame/AnswerList.h"
#include "MiniGame/GridRoute.h"
#include "MiniGame/MiniGameMathLogic.h"
#include "MiniGame/MiniGameSnowflake.h"
#include "MiniGame/MiniGameTrainJourney.h"
#include "MiniGame/MiniGameTravelling.h"
#include "MiniGame/MiniGameTroutRoute.h"
#include "Lang.h"

#include <algorithm>
#include <cstring>

namespace
{
	//! The shared play fixture under a suite name of this file's own.
	class MiniGamesDPlay : public MiniGamesPlay
	{
	protected:
		void SetUp() override
		{
			MiniGamesPlay::SetUp();
			if (HasFatalFailure())
				return;
			// The engine's stop count and speed are one for every device of the program: a
			// fixture run before this one may have left the clock stopped, and then the game's
			// never moves. Frames here take real time, often under a millisecond: four times
			// the speed keeps the reveals and falls within the fixture's frame bounds.
			irr::ITimer* timer = Root::GetSingleton().m_pDevice->getTimer();
			while (timer->isStopped())
				timer->start();
			timer->setSpeed(4.0f);
		}

		void TearDown() override
		{
			if (Root::msSingleton && Root::GetSingleton().m_pDevice)
				Root::GetSingleton().m_pDevice->getTimer()->setSpeed(1.0f);
			MiniGamesPlay::TearDown();
		}
	};

	using Points = std::vector<irr::core::position2d<int>>;

	//! The cells of a route from slot from down to slot 0 (right), or down to the first
	//! cell with an open neighbour off the route and then that neighbour (wrong).
	template <class Point, class At>
	Points RouteTouches(const Point* route, int from, int columns, int rows, bool right, At at)
	{
		Points touches;
		for (int k = from; k >= 1; --k)
		{
			if (!right)
				for (int d = 0; d < 4; ++d)
				{
					int x = route[k].x, y = route[k].y;
					GridRoute::Step(d, x, y);
					bool used = x < 0 || y < 0 || x >= columns || y >= rows || d == (int)route[k - 1].direction;
					for (int j = k + 1; j <= from && !used; ++j)
						used = route[j].x == x && route[j].y == y;
					if (!used)
					{
						touches.push_back(at(x, y));
						return touches;
					}
				}
			touches.push_back(at(route[k - 1].x, route[k - 1].y));
		}
		return touches;
	}
}

TEST_F(MiniGamesDPlay, MathLogic)
{
	Play("MathLogic",
		 [](MiniGame* m, bool right) {
			 MiniGameMathLogic* g = static_cast<MiniGameMathLogic*>(m);
			 const int i = right ? g->m_rightPlace : Wrong(g->m_rightPlace, 4);
			 return Points{Centre(g->m_pAnswerList->GetAnswerRect(i))};
		 },
		 [](MiniGame* m) {
			 MiniGameMathLogic* g = static_cast<MiniGameMathLogic*>(m);
			 return g->IsPlayable() && g->m_bSpriteOk;
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

// On the real driver: every candidate's digits stand out of their button by 4.5 to 1 at
// least, the chosen one's too while its flash swings (up to 0.4 of the 0.5 it lightens by
// at most, past which no two colours keep that contrast); and each digit of a number of
// the row and of the candidates is a shape of its own, clear of the next one.
TEST_F(MiniGamesDPlay, MathLogicNumbersRead)
{
	RecordingMode mode;
	MiniGamePlaying playing;
	MiniGameMathLogic* g = static_cast<MiniGameMathLogic*>(PlayToAnswer(playing, mode, "MathLogic", 99));
	ASSERT_NE(nullptr, g);
	for (int j = 0; j < 4; ++j)
	{
		const irr::core::rect<int> r = g->m_pAnswerList->GetAnswerRect(j);
		const irr::core::position2d<int> c = r.getCenter();
		const irr::core::rect<int> middle(c.X - r.getWidth() / 3, c.Y - r.getHeight() / 4, c.X + r.getWidth() / 3,
				c.Y + r.getHeight() / 4);
		ShootThroughTheFlash(playing, g->m_selected, j, [&](const Shot& shot, const std::string& state) {
			EXPECT_GE(InkContrast(shot, nullptr, middle), 4.5) << "candidate " << g->m_candidates[j] << state;
		});
	}
	// Two-digit numbers on the row's tiles and the candidates' buttons: between the digits
	// a column with no ink.
	const int c = g->m_viewportX + g->m_viewportW / 2;
	const Shot shot = Shoot(playing);
	auto apart = [&](int x, int y, int value, const std::string& what) {
		if (value < 10 || value > 99)
			return;
		int clear = 0;
		for (int dx = -4; dx <= 4; ++dx)
		{
			bool ink = false;
			for (int dy = -15; dy <= 15 && !ink; ++dy)
				ink = Luminance(shot.At(x + dx, y + dy)) < 0.1;
			clear += !ink;
		}
		EXPECT_GT(clear, 0) << what << " " << value << ": its digits touch";
	};
	for (int i = 0; i < 5; ++i)
		if (i != g->m_hiddenPos)
			apart(c - 240 + 120 * i, 140, g->m_puzzle[i], "row");
	const int xs[4] = {c - 232, c - 77, c + 78, c + 233};
	for (int j = 0; j < 4; ++j)
		apart(xs[j], 370, g->m_candidates[j], "candidate");
}

TEST_F(MiniGamesDPlay, Traveling)
{
	Play("Traveling",
		 [](MiniGame* m, bool right) {
			 MiniGameTravelling* g = static_cast<MiniGameTravelling*>(m);
			 return RouteTouches(g->m_route, g->m_n, 5, 4, right, [g](int x, int y) {
				 return irr::core::position2d<int>(g->SquareX(x), g->SquareY(y));
			 });
		 },
		 [](MiniGame* m) { return static_cast<MiniGameTravelling*>(m)->m_bSpriteOk; });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(MiniGamesDPlay, TroutRoute)
{
	Play("TroutRoute",
		 [](MiniGame* m, bool right) {
			 MiniGameTroutRoute* g = static_cast<MiniGameTroutRoute*>(m);
			 return RouteTouches(g->m_route, g->m_steps, g->m_columns, g->m_rows, right, [g](int x, int y) {
				 return irr::core::position2d<int>(g->CellCentreX(x), g->CellCentreY(y));
			 });
		 },
		 [](MiniGame* m) { return static_cast<MiniGameTroutRoute*>(m)->m_bSpriteOk; });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

// On the real driver, in a play at a 4 x 4 grid: the rule after the instruction is light
// with a dark rim (it stands on the title's bar), and the trout, pointing from its cell
// to each open neighbour, swims clear of its cell's number whatever its wobble.
TEST_F(MiniGamesDPlay, TroutRouteRuleReadsAndTheTroutKeepsOffItsNumber)
{
	RecordingMode mode;
	MiniGamePlaying playing;
	MiniGameTroutRoute* g = static_cast<MiniGameTroutRoute*>(PlayToAnswer(playing, mode, "TroutRoute", 50));
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(g->m_bSpriteOk);
	ASSERT_EQ(4, g->m_columns);
	const TroutRoutePoint& cell = g->m_route[g->m_current];
	const int cx = g->CellCentreX(cell.x), cy = g->CellCentreY(cell.y);
	const int ruleY = (int)(g->m_viewportY + 0.93f * g->m_viewportH);
	int troutPixels = 0;
	// a wobble period is about 630 ms of the game clock
	for (int step = 0; step < 12; ++step)
	{
		g->m_timer = step * 53.0f;
		const Shot shot = Shoot(playing);
		for (int y = std::max(cy - 70, 0); y <= std::min(cy + 70, 479); ++y)
			for (int x = std::max(cx - 70, 67); x <= std::min(cx + 70, 786); ++x)
			{
				const unsigned char* p = shot.At(x, y);
				if (p[0] < 180 || p[1] < 60 || p[1] > 140 || p[2] > 100)
					continue;
				++troutPixels;
				// the widest number, three digits, and its rim
				EXPECT_FALSE(std::abs(x - cx) <= 20 && std::abs(y - (cy - 5)) <= 9)
						<< "the trout covers its cell's number at (" << x << ", " << y << "), timer " << g->m_timer;
			}
		if (step > 0)
			continue;
		int light = 0, dark = 0;
		for (int y = ruleY - 15; y <= ruleY + 15; ++y)
			for (int x = g->m_promptX - 18; x <= g->m_promptX + 90; ++x)
			{
				const unsigned char* p = shot.At(x, y);
				light += shot.White(x, y);
				dark += p[0] < 60 && p[1] < 60 && p[2] < 90;
			}
		EXPECT_GT(light, 10) << "the rule has no light rim on the bar";
		EXPECT_GT(dark, 10) << "the rule has no dark ink";
	}
	EXPECT_GT(troutPixels, 0) << "no trout drawn beside its cell";
}

// On the real driver: the numbers on the visited cells (the trout's own, then a route
// walked to its last cell) and on the other cells stand out of their cells by 4.5 to 1.
TEST_F(MiniGamesDPlay, TroutRouteCellNumbersRead)
{
	for (const int level : {0, 99})
	{
		RecordingMode mode;
		MiniGamePlaying playing;
		MiniGameTroutRoute* g = static_cast<MiniGameTroutRoute*>(PlayToAnswer(playing, mode, "TroutRoute", level));
		ASSERT_NE(nullptr, g);
		const int steps = g->m_steps;
		auto contrast = [&](const Shot& shot, int column, int row) {
			const int x = g->CellCentreX(column), y = g->CellCentreY(row) - 5, h = g->m_cellSize / 4;
			return InkContrast(shot, nullptr, irr::core::rect<int>(x - g->m_cellSize / 3, y - h, x + g->m_cellSize / 3, y + h));
		};
		for (const int current : {steps, 0})
		{
			g->m_current = current;
			const Shot shot = Shoot(playing);
			for (int k = current; k <= steps; ++k)
				EXPECT_GE(contrast(shot, g->m_route[k].x, g->m_route[k].y), 4.5)
						<< "level " << level << ", visited cell " << g->m_grid[g->m_route[k].y][g->m_route[k].x];
			if (current != steps)
				continue;
			for (int row = 0; row < g->m_rows; ++row)
				for (int column = 0; column < g->m_columns; ++column)
					if (column != g->m_route[steps].x || row != g->m_route[steps].y)
						EXPECT_GE(contrast(shot, column, row), 4.5) << "level " << level << ", cell " << g->m_grid[row][column];
		}
		g->m_current = steps;
	}
}

TEST_F(MiniGamesDPlay, BusJourney)
{
	Play("BusJourney",
		 [this](MiniGame* m, bool right) {
			 MiniGameTrainJourney* g = static_cast<MiniGameTrainJourney*>(m);
			 // the three come forward first
			 RunUntil([g]() { return g->m_phase == 1; }, 300);
			 const int place = right ? g->NewcomerPlace() : Wrong(g->NewcomerPlace(), 3);
			 const int* r = MiniGameTrainJourney::k_TOUCH_RECT[place];
			 return Points{{(r[0] + r[2]) / 2, (r[1] + r[3]) / 2}};
		 },
		 [](MiniGame* m) { return static_cast<MiniGameTrainJourney*>(m)->IsPlayable(); });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(MiniGamesDPlay, Snowflake)
{
	Play("Snowflake",
		 [this](MiniGame* m, bool right) {
			 MiniGameSnowflake* g = static_cast<MiniGameSnowflake*>(m);
			 // The finger follows the lowest flake of the kind wanted until the answer is in.
			 // The last rows take seconds to fall: the bound is generous, the loop ends at the answer.
			 EXPECT_TRUE(RunUntil(
					 [&]() {
						 FollowLowestFlake(Touch(), *g, right);
						 return g->m_nAnswerResult != ANSWER_NONE;
					 },
					 60000)) << "level " << g->m_nCurLevel;
			 Touch().ReleaseButton(0);
			 return Points{};
		 },
		 [](MiniGame* m) { return static_cast<MiniGameSnowflake*>(m)->m_bMeshesOk; });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

// On the real driver: the shape named by the question stands in the gap its words leave
// for it, clear of their letters, in every language and for every shape asked.
TEST_F(MiniGamesDPlay, SnowflakePromptStandsClearOfTheWords)
{
	const int before = LangMgr::s_idLang;
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		RecordingMode mode;
		MiniGamePlaying playing;
		MiniGameSnowflake* g = static_cast<MiniGameSnowflake*>(PlayToAnswerIn(lang, playing, mode, "Snowflake", 0));
		ASSERT_NE(nullptr, g);
		// Painted as the question shows, each shape in turn in the prompt's place (the
		// number -1 asks for none).
		const int target = g->m_nRightAnswer;
		const irr::core::vector3df at = g->m_nodes[MiniGameSnowflake::PROMPT_FIRST + target]->getPosition();
		g->m_curState = MiniGame::MGS_ShowPuzzle;
		for (int kind = 0; kind < MiniGameSnowflake::KINDS; ++kind)
		{
			irr::scene::ISceneNode* shown = g->m_nodes[MiniGameSnowflake::PROMPT_FIRST + kind];
			ASSERT_NE(nullptr, shown);
			shown->setPosition(at);
			shown->setScale(irr::core::vector3df(1.5f, 1.5f, 1.5f));
			shown->updateAbsolutePosition();
			g->m_nRightAnswer = -1;
			const Shot without = Shoot(playing);
			g->m_nRightAnswer = kind;
			const Shot with = Shoot(playing);
			const int mid = g->m_viewportY + (int)(0.45f * (float)g->m_viewportH);
			int left = 1 << 20, right = -1;
			for (int y = mid - 25; y <= mid + 25; ++y)
				for (int x = 67; x <= 786; ++x)
					if (std::memcmp(with.At(x, y), without.At(x, y), 3) != 0)
						left = std::min(left, x), right = std::max(right, x);
			const std::string where = "language " + std::to_string(lang) + ", shape " + std::to_string(kind);
			ASSERT_GE(right, 0) << where << ": no shape drawn";
			int covered = 0;
			for (int y = mid - 12; y <= mid + 12; ++y)
				for (int x = left - 2; x <= right + 2; ++x)
					covered += without.White(x, y);
			EXPECT_EQ(0, covered) << where << ", at x " << left << " to " << right << ", covers letters";
		}
		g->m_nRightAnswer = target;
		g->m_curState = MiniGame::MGS_Answer;
	}
	LangMgr::SetLangId(LangMgr::MULTILANG(before < 0 ? LangMgr::LANG_EN : before));
	LangMgr::LoadLanguageStrings();
}
