// Domino: the three difficulty tables and the domino draw, the chain and its restart,
// the judge against every placement of the answers, and play by touch and tutorial.
#include "DemoData.h"
#include "DominoPlacements.h"
#include "MiniGameStageFixture.h"
#include "PngRead.h"

#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameDomino.h"
#include "MiniGame/MiniGameKit.h"

#include <algorithm>

namespace
{
	class DominoTest : public MiniGameStageFixture
	{
	protected:
		//! With a demo data folder, its number pieces in place of small squares.
		MiniGameDomino* Start(const std::filesystem::path& demo = {})
		{
			WriteSprite(MiniGameDomino::m_resource[1], MiniGameDomino::m_resource[2], 14, 30, 40);
			WriteSprite(MiniGameDomino::m_resource[3], MiniGameDomino::m_resource[4], 1, 600, 120);
			for (int v = 1; v <= 9; ++v)
				if (demo.empty())
					WriteMesh(MiniGameDomino::m_resource[4 + v], 4.0f);
				else
				{
					const std::string piece = MiniGameDomino::m_resource[4 + v];
					std::filesystem::create_directories((mDir / piece).parent_path());
					std::filesystem::copy_file(demo / piece.substr(5), mDir / piece,
							std::filesystem::copy_options::overwrite_existing);
				}
			Mount();
			return Create<MiniGameDomino>("Domino");
		}

		//! The rule on values: every sign holds between its two neighbours.
		static bool Reference(const MiniGameDomino& g, const std::vector<int>& at)
		{
			for (int k = 1; k < g.m_count; ++k)
				if (!MiniGameDomino::Holds(g.m_operators[k - 1], g.Value(at[k - 1]), g.Value(at[k])))
					return false;
			return true;
		}

		//! Judges one placement through the minigame (answers placed in the open positions
		//! from the left), then puts the puzzle back as it was. -1 when not judged.
		static int Judge(MiniGameDomino& g, const std::vector<int>& answers)
		{
			int slots[4];
			bool available[4];
			std::copy(g.m_slots, g.m_slots + 4, slots);
			std::copy(g.m_available, g.m_available + 4, available);
			const int filled = g.m_filled;
			int r = 0;
			for (int a : answers)
				r = g.CheckAnswerToExpression(a);
			const int result = r == 1 ? g.m_nAnswerResult : -1;
			std::copy(slots, slots + 4, g.m_slots);
			std::copy(available, available + 4, g.m_available);
			g.m_filled = filled;
			g.m_nAnswerResult = ANSWER_NONE;
			return result;
		}

		//! Every placement judged through the minigame against the rule; the number right.
		int JudgeAllPlacements(MiniGameDomino& g)
		{
			int rights = 0;
			for (const DominoPlacement& p : DominoPlacements(g))
			{
				EXPECT_EQ(p.holds ? 1 : 0, Judge(g, p.answers));
				rights += p.holds;
			}
			return rights;
		}
	};
}

TEST_F(DominoTest, BandsOfTheDifficultyTables)
{
	MiniGameDomino* g = Start();
	ASSERT_NE(nullptr, g);
	const struct
	{
		int level, count, n, lo, hi;
		bool given;
	} bands[] = {{0, 2, 1, 1, 9, true}, {12, 2, 1, 1, 9, true}, {13, 2, 2, 1, 7, true}, {30, 2, 2, 1, 8, false},
		{50, 2, 3, 1, 8, false}, {55, 3, 2, 1, 9, true}, {70, 3, 4, 1, 9, true}, {80, 3, 2, 2, 9, false},
		{95, 3, 4, 2, 9, false}, {99, 3, 4, 2, 9, false}};
	for (const auto& b : bands)
		for (int round = 0; round < 40; ++round)
		{
			SCOPED_TRACE(b.level);
			g->SetCurrentLevel(b.level);
			g->GeneratePuzzle();
			EXPECT_EQ(b.count, g->m_count);
			EXPECT_EQ(b.n, g->m_n);
			EXPECT_EQ(b.given, g->m_givenPos >= 0);
			EXPECT_EQ(b.given ? b.count : b.count + 1, g->m_pAnswerList->GetAnswerCount());
			const int T = b.n == 2 ? b.hi - 2 : b.hi - 1;
			for (int d = 0; d <= g->m_count; ++d)
			{
				int high = 0;
				for (int p = 0; p < 4; ++p)
				{
					const int v = g->m_dominoes[d][p];
					if (p >= b.n)
					{
						EXPECT_EQ(0, v);
						continue;
					}
					EXPECT_GE(v, b.lo);
					EXPECT_LE(v, b.n == 1 ? 7 : b.hi);
					high += v >= T;
				}
				EXPECT_LE(high, b.n - 1 > 0 ? b.n - 1 : 0);
				EXPECT_LE(g->Value(d), 34);
			}
			if (b.given)
				EXPECT_EQ(g->m_count, g->m_slots[g->m_givenPos]);
		}
}

TEST_F(DominoTest, TheJudgeIsRightForEveryPlacementThatHoldsEverySign)
{
	MiniGameDomino* g = Start();
	ASSERT_NE(nullptr, g);
	for (int level : {0, 13, 30, 50, 60, 80, 99})
		for (int round = 0; round < 15; ++round)
		{
			SCOPED_TRACE(level);
			g->SetCurrentLevel(level);
			g->GeneratePuzzle();
			EXPECT_GE(JudgeAllPlacements(*g), 1) << "solvable";
			if (g->m_count == 2 && g->m_givenPos >= 0)
			{
				// One choice: the drawn domino is right; the extra piece is wrong unless it
				// was taken untested (it then completes the expression too).
				const int drawn = 1 - g->m_givenPos;
				EXPECT_EQ(1, Judge(*g, {drawn}));
				const int extra = g->m_givenPos;
				std::vector<int> at = {0, 0};
				at[g->m_givenPos] = g->m_count;
				at[drawn] = extra;
				EXPECT_EQ(Reference(*g, at) ? 1 : 0, Judge(*g, {extra}));
			}
		}
}

TEST_F(DominoTest, AChainThatCannotBeMatchedStartsOverAfter201RejectedDraws)
{
	MiniGameDomino* g = Start();
	ASSERT_NE(nullptr, g);
	// Level 0: "<" after a 7, the highest single number; then 3 < 5.
	std::vector<int> script = {1 /* "<" */, 0 /* given position */, 7};
	for (int i = 0; i < 201; ++i)
		script.push_back(7);
	script.insert(script.end(), {3, 5});
	// The extra piece: 5 would also hold, 2 does not.
	script.insert(script.end(), {5, 2});
	size_t next = 0;
	std::vector<std::pair<int, int>> ranges;
	g->m_rand = [&](int lo, int hi) {
		ranges.push_back({lo, hi});
		return next < script.size() ? script[next++] : lo;
	};
	g->SetCurrentLevel(0);
	g->GeneratePuzzle();
	EXPECT_EQ(script.size(), next);
	EXPECT_EQ(MiniGameDomino::OP_LESS, g->m_operators[0]);
	// Given position 0: the domino drawn for it (3) is the given one, the extra (2)
	// answer 0 and the drawn second domino (5) answer 1.
	EXPECT_EQ(3, g->Value(2));
	EXPECT_EQ(2, g->Value(0));
	EXPECT_EQ(5, g->Value(1));
}

TEST_F(DominoTest, TouchesFadeAnswersIntoTheOpenPositionsAndJudgeAtTheEnd)
{
	MiniGameDomino* g = Start();
	ASSERT_NE(nullptr, g);
	for (int round = 0; round < 6; ++round)
	{
		ASSERT_TRUE(NewPuzzle(80));
		ASSERT_EQ(4, g->m_pAnswerList->GetAnswerCount());
		mGame->SetMiniGameState(MiniGame::MGS_Answer);
		Frame();
		auto centre = [&](int i) { return g->m_pAnswerList->GetAnswerRect(i).getCenter(); };
		// Answer 0, then answer 0 again (ignored), then 1, then 2.
		std::vector<int> touches = {0, 0, 1, 2};
		int result = 0;
		for (size_t t = 0; t < touches.size() && result == 0; ++t)
		{
			Release(centre(touches[t]).X, centre(touches[t]).Y);
			for (int f = 0; f < 12 && result == 0; ++f)
				result = Frame();
			if (t < 3)
				EXPECT_EQ(0, result) << "judged only once every position is filled";
		}
		ASSERT_EQ(1, result);
		EXPECT_EQ(3, g->m_filled);
		EXPECT_EQ(0, g->m_slots[0]);
		EXPECT_EQ(1, g->m_slots[1]);
		EXPECT_EQ(2, g->m_slots[2]);
		EXPECT_TRUE(g->m_available[3]);
		std::vector<int> at = {0, 1, 2};
		EXPECT_EQ(Reference(*g, at) ? ANSWER_RIGHT : ANSWER_WRONG, g->m_nAnswerResult);
		EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
		EXPECT_GT(g->m_slideOffset, 900);
	}
}

TEST_F(DominoTest, TheTutorialPlacesTheDrawnDominoAndIsRight)
{
	MiniGameDomino* g = Start();
	ASSERT_NE(nullptr, g);
	for (int round = 0; round < 4; ++round)
	{
		ASSERT_TRUE(NewPuzzle(0));
		ASSERT_TRUE(RunState(MiniGame::MGS_TutoAnswer));
		EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
		EXPECT_EQ(1 - g->m_givenPos, g->m_slots[1 - g->m_givenPos]);
	}
}

TEST_F(DominoTest, TheQuestionsBarStandsAboveTheAnswerRow)
{
	// The demo data's bars and number pieces: the question's bar painted in its picture's
	// rows (at the view's height over 720), centred at 0.6 of the view's height, ends above
	// the top of a two-number answer's upper piece as the scene places it.
	const std::filesystem::path demo = demodata::Write("domino_bars") / "data";
	for (const char* bar : MINIGAME_TITLE_BAR_COLORS)
	{
		const std::string name = std::filesystem::path(bar).filename().string();
		std::filesystem::copy_file(demo / "2d" / name, mDir / bar, std::filesystem::copy_options::overwrite_existing);
	}
	MiniGameDomino* g = Start(demo);
	ASSERT_NE(nullptr, g);
	EXPECT_EQ((int)((float)g->m_viewportY + 0.6f * (float)g->m_viewportH), g->m_nTitleBGY);
	const PngPicture picture = ReadPngRgba((demo / "2d" / "title_pink.png").string());
	ASSERT_TRUE(picture.ok) << picture.error;
	unsigned last = 0;
	for (unsigned y = 0; y < picture.height; ++y)
		for (unsigned x = 0; x < picture.width; ++x)
			if (picture.rgb[(y * picture.width + x) * 4 + 3] > 0)
				last = y;
	const float scale = (float)g->m_viewportH / 720.0f;
	const float barBottom = (float)g->m_nTitleBGY + ((float)last + 1.0f - picture.height / 2.0f) * scale;

	ASSERT_TRUE(NewPuzzle(13));
	ASSERT_EQ(2, g->m_n);
	// The upper piece of the first answer: its highest point in the world, taken back to the
	// screen's rows through the depth the pieces stand at.
	irr::scene::ISceneNode* piece = MiniGameKit::GetNode(g->m_meshIds[0][0]);
	ASSERT_NE(nullptr, piece);
	piece->updateAbsolutePosition();
	const float top = piece->getTransformedBoundingBox().MaxEdge.Y;
	const float y0 = MiniGameKit::ScreenToWorld(g->m_centerX, 0, 400.0f).Y;
	const float y1 = MiniGameKit::ScreenToWorld(g->m_centerX, 100, 400.0f).Y;
	ASSERT_NE(y0, y1);
	const float answerTop = (top - y0) * 100.0f / (y1 - y0);
	EXPECT_LT(answerTop, (float)g->m_answerY) << "the upper piece stands above the row's line";
	EXPECT_LT(barBottom, answerTop);
}
