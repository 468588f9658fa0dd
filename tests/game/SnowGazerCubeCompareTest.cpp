// SnowGazer and CubeCompare: their level files and limits, where their areas and buttons
// stand, the drift and the blocks of a puzzle, and the judges: "same" exactly for areas
// of the same kinds, and the button of the cubes actually left.
#include "MiniGameStageFixture.h"

#include "3D/NMContainerSceneNode.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/BrainVisionWriters.h"
#include "MiniGame/MiniGameCubeCompare.h"
#include "MiniGame/MiniGameSnowGazer.h"

#include <algorithm>
#include <cmath>

namespace
{
	// Each fixture writes its own level file, meshes and button sprite, mounts them and then
	// creates the real game, so a test decides the level data the game reads. The tests generate
	// puzzles at chosen levels and work out the right answer afresh from the flakes or cubes in
	// them, then compare it with the game's own flag and with how a touch is judged. Puzzles
	// differ from round to round, so the checks loop and also require that different outcomes came
	// up. Start has to run first, because NewPuzzle and AnswerWithTouch take no game and act on
	// the one the fixture created.
	class SnowGazerTest : public MiniGameStageFixture
	{
	protected:
		//! Records {flakes, kinds, replaced, 0}: the row for every level unless given per level.
		MiniGameSnowGazer* Start(std::vector<std::array<int, 4>> rows = {}, size_t bytes = 800)
		{
			std::vector<int> values;
			for (int l = 0; l < 100; ++l)
			{
				// The defaults grow with the level: level 0 gets {2, 1, 1, 0} and level 99 gets
				// {5, 3, 2, 0}. When rows are given, the last one serves all remaining levels, so
				// three rows cover levels 0, 1 and 2 to 99.
				const std::array<int, 4> r = rows.empty() ? std::array<int, 4>{2 + l / 30, 1 + l / 40, 1 + l / 50, 0}
														  : rows[std::min((size_t)l, rows.size() - 1)];
				values.insert(values.end(), r.begin(), r.end());
			}
			std::vector<unsigned char> file = BrainVisionWriters::BigEndianShorts(values);
			// A full file is 100 levels of four 16-bit values, 800 bytes; a smaller size cuts the
			// end off.
			file.resize(bytes);
			WriteFile(MiniGameSnowGazer::k_LevelFile, file);
			WriteSprite(MiniGameSnowGazer::k_ButtonSprite, MiniGameSnowGazer::k_ButtonImage, 3, 100, 40);
			for (int k = 0; k < 8; ++k)
			{
				WriteMesh(MiniGameSnowGazer::SNOWFLAKE_MESH_NAME[k], 20.0f);
				WriteImage(MiniGameSnowGazer::SNOWFLAKE_TEXTURE_NAME[k], 8, 8);
			}
			Mount();
			return Create<MiniGameSnowGazer>("SnowGazer");
		}

		// Sorting drops the order of the flakes but keeps duplicates, so two areas compare equal
		// when each kind occurs equally often in both, wherever the flakes are.
		static std::vector<int> Kinds(const SnowflakeSet& s)
		{
			std::vector<int> k;
			for (int i = 0; i < s.count; ++i)
				k.push_back(s.flakes[i].kind);
			std::sort(k.begin(), k.end());
			return k;
		}
	};

	class CubeCompareTest : public MiniGameStageFixture
	{
	protected:
		//! A template of the box x × y × z serving every level, all of whose cells of the
		//! layers given may go.
		static CubeCompareLevelData Template(int x, int y, int z, std::vector<int> layers, int minRemoved, int diffMin,
				int diffMax)
		{
			// Zeroing first leaves the layers not listed without marks and without a required
			// removal.
			CubeCompareLevelData d = {};
			d.x = x;
			d.y = y;
			d.z = z;
			// Template levels count from 1, while the tests pass levels 0 to 99; 1 to 100 covers
			// them all.
			d.minLevel = 1;
			d.maxLevel = 100;
			d.diffMin = (short)diffMin;
			d.diffMax = (short)diffMax;
			for (int k : layers)
			{
				d.minRemoved[k] = (short)minRemoved;
				// The count must agree with the marks set below: a 3 x 3 layer has 9.
				d.marked[k] = (short)(x * y);
				for (int j = 0; j < y; ++j)
					for (int i = 0; i < x; ++i)
						d.marks[k][j][i] = 1;
			}
			return d;
		}

		MiniGameCubeCompare* Start(const std::vector<unsigned char>& file)
		{
			WriteFile(MiniGameCubeCompare::k_LevelFile, file);
			WriteMesh("data/minigames/cube/cube_blue.x", 16.0f);
			WriteMesh(MiniGameCubeCompare::k_GreenCube, 16.0f);
			WriteSprite(MiniGameCubeCompare::k_ButtonSprite, MiniGameCubeCompare::k_ButtonImage, 4, 100, 40);
			Mount();
			return Create<MiniGameCubeCompare>("CubeCompare");
		}

		MiniGameCubeCompare* Start()
		{
			// Of the 27 cubes, layers 0 and 1 must each lose at least one, and the two sides may
			// differ by 1 to 3.
			return Start(BrainVisionWriters::CubeCompareFile({Template(3, 3, 3, {0, 1}, 1, 1, 3)}));
		}
	};
}

TEST_F(SnowGazerTest, AreasAndDriftPerLevel)
{
	MiniGameSnowGazer* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	// The areas mirror each other about x = 427: the inner edges are 5 away from it, the outer
	// ones 362.95.
	EXPECT_NEAR(64.05f, g->m_leftRect.UpperLeftCorner.X, 1e-3);
	EXPECT_FLOAT_EQ(96.0f, g->m_leftRect.UpperLeftCorner.Y);
	EXPECT_FLOAT_EQ(422.0f, g->m_leftRect.LowerRightCorner.X);
	EXPECT_FLOAT_EQ(384.0f, g->m_leftRect.LowerRightCorner.Y);
	EXPECT_FLOAT_EQ(432.0f, g->m_rightRect.UpperLeftCorner.X);
	EXPECT_FLOAT_EQ(96.0f, g->m_rightRect.UpperLeftCorner.Y);
	EXPECT_NEAR(789.95f, g->m_rightRect.LowerRightCorner.X, 1e-3);
	EXPECT_FLOAT_EQ(384.0f, g->m_rightRect.LowerRightCorner.Y);
	for (auto level : {std::make_pair(0, 0.02575f), std::make_pair(99, 0.1f)})
	{
		g->SetCurrentLevel(level.first);
		g->GeneratePuzzle();
		for (const SnowflakeSet* s : {&g->m_leftSet, &g->m_rightSet})
			for (int i = 0; i < s->count; ++i)
			{
				const irr::core::vector3df& v = s->flakes[i].velocity;
				// The drift's direction is free; only its length is fixed by the level.
				EXPECT_NEAR(level.second, std::sqrt(v.X * v.X + v.Y * v.Y), 1e-5) << "level " << level.first;
			}
	}
}

TEST_F(SnowGazerTest, SameExactlyWhenBothAreasHoldTheSameKinds)
{
	MiniGameSnowGazer* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	int same = 0;
	for (int level : {0, 50, 99})
		for (int round = 0; round < 10; ++round)
		{
			ASSERT_TRUE(NewPuzzle(level));
			const bool kindsAlike = Kinds(g->m_leftSet) == Kinds(g->m_rightSet);
			EXPECT_EQ(g->m_same == 1, kindsAlike) << "level " << level;
			same += g->m_same;
			// the button's very corner counts
			const irr::core::rect<int>& sameRect = g->m_sameRect;
			const irr::core::rect<int>& diffRect = g->m_diffRect;
			const bool pickSame = round % 2 == 0;
			const irr::core::position2d<int> p = pickSame ? sameRect.UpperLeftCorner : diffRect.LowerRightCorner;
			// A touch is right when the button picked agrees with the flag. In round 1 "different"
			// is picked, so with m_same at 0 both sides are false and the answer must be right.
			EXPECT_EQ(pickSame == (g->m_same == 1) ? ANSWER_RIGHT : ANSWER_WRONG, AnswerWithTouch(p.X, p.Y))
				<< "level " << level;
		}
	// Of the 30 puzzles at least one must be "same" and one "different"; otherwise half of the
	// judging would go untested.
	EXPECT_GT(same, 0);
	EXPECT_LT(same, 30);
}

TEST_F(SnowGazerTest, FlakesOfAnAreaStartApart)
{
	MiniGameSnowGazer* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	// a small area: five flakes of radius 36 have to be placed again and again
	irr::core::rect<float> area(100, 100, 330, 330);
	for (int round = 0; round < 20; ++round)
	{
		SnowflakeSet& s = g->m_leftSet;
		// Initialize is not passed a number of flakes, so the count has to be set before the call.
		s.count = 5;
		s.Initialize(area, 1.0f, 500.0f);
		for (int i = 0; i < s.count; ++i)
			for (int j = i + 1; j < s.count; ++j)
				EXPECT_GE((s.flakes[i].position - s.flakes[j].position).getLength(),
						(float)(s.flakes[i].radius + s.flakes[j].radius));
	}
}

TEST_F(SnowGazerTest, LevelValuesAreBroughtIntoWhatTheAreasHold)
{
	// Too large, too small, and a row where only the third value exceeds its limit: it drops from
	// 5 to 3 even with five flakes of five kinds.
	MiniGameSnowGazer* g = Start({{9, 7, 6, 0}, {0, 0, 0, 0}, {5, 5, 5, 0}});
	ASSERT_TRUE(g && g->IsPlayable());
	EXPECT_EQ((std::array<int, 3>{5, 5, 3}), (std::array<int, 3>{g->m_levels[0][0], g->m_levels[0][1], g->m_levels[0][2]}));
	EXPECT_EQ((std::array<int, 3>{1, 1, 1}), (std::array<int, 3>{g->m_levels[1][0], g->m_levels[1][1], g->m_levels[1][2]}));
	EXPECT_EQ((std::array<int, 3>{5, 5, 3}), (std::array<int, 3>{g->m_levels[2][0], g->m_levels[2][1], g->m_levels[2][2]}));
	for (int level : {0, 1, 2})
		for (int round = 0; round < 10; ++round)
		{
			g->SetCurrentLevel(level);
			g->GeneratePuzzle();
			EXPECT_EQ(g->m_same == 1, Kinds(g->m_leftSet) == Kinds(g->m_rightSet));
		}
}

TEST_F(SnowGazerTest, AShortLevelFileIsRefusedLikeAMissingOne)
{
	// One byte short of 800, so the very last value is incomplete. The game object still exists
	// but is not playable.
	MiniGameSnowGazer* g = Start({}, 799);
	ASSERT_NE(nullptr, g);
	EXPECT_FALSE(g->IsPlayable());
	ExpectEveryStateEndsAtOnce();
}

TEST_F(CubeCompareTest, TheRightButtonMatchesTheCubesLeft)
{
	MiniGameCubeCompare* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	int answers[3] = {0, 0, 0};
	for (int level : {0, 50, 99})
		for (int round = 0; round < 4; ++round)
		{
			ASSERT_TRUE(NewPuzzle(level));
			const int l = g->m_left.CountCubes(), r = g->m_right.CountCubes();
			// Button 0 means more cubes on the left, 1 equally many, 2 more on the right; 24
			// against 22 gives 0.
			const int expected = l > r ? 0 : l == r ? 1 : 2;
			ASSERT_EQ(expected, g->m_nRightAnswer);
			++answers[expected];
			EXPECT_LT(l, 27);
			EXPECT_LT(r, 27);
			for (int b = 0; b < 3; ++b)
			{
				const irr::core::position2d<int> c = g->ButtonCentre(b);
				// The same puzzle is answered once per button, so the counters are cleared each
				// time; otherwise the totals left by the previous answer would pass the checks
				// below.
				g->m_leftShown = g->m_rightShown = 0;
				EXPECT_EQ(b == expected ? ANSWER_RIGHT : ANSWER_WRONG, AnswerWithTouch(c.X, c.Y)) << "level " << level;
				EXPECT_EQ(l, g->m_leftShown) << "the counting shows every cube";
				EXPECT_EQ(r, g->m_rightShown);
			}
		}
	EXPECT_GT(answers[1], 0);
	// Either side may be the larger one; the 12 puzzles need not produce both.
	EXPECT_GT(answers[0] + answers[2], 0);
}

TEST_F(CubeCompareTest, TheChoiceIsJudgedBeforeTheCountingAndTheCountersShowQuestionMarksTillThen)
{
	MiniGameCubeCompare* g = Start();
	ASSERT_TRUE(g && NewPuzzle(50));
	g->SetMiniGameState(MiniGame::MGS_Answer);
	const int right = g->m_nRightAnswer;
	irr::core::position2d<int> c = g->ButtonCentre(right);
	Release(c.X, c.Y);
	Frame();
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult) << "judged at the choice";
	EXPECT_EQ(0, g->m_leftShown) << "before the counting";
	// another button during the counting only moves the light
	c = g->ButtonCentre((right + 1) % 3);
	Release(c.X, c.Y);
	int frames = 0;
	// Runs until Frame reports the end of the state; the limit stops a state that never ends from
	// hanging the test.
	while (Frame() == 0 && frames++ < 100)
		;
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
	EXPECT_GT(g->m_leftShown, 0);
}

TEST_F(CubeCompareTest, BoxesDifferencesAndRemovalsAreBroughtIntoWhatTheCellsHold)
{
	// A 9 x 9 x 9 box becomes 4 x 4 x 4; differences from 0 start at 1; no removal asked.
	CubeCompareLevelData big = Template(4, 4, 4, {0, 1, 2, 3}, 0, -2, 0);
	std::vector<unsigned char> file = BrainVisionWriters::CubeCompareFile({big});
	// The box is a big-endian number whose decimal digits are its sizes: 0x03E7 is 999.
	file[1] = 0xE7;  // code 999: nine rows of 32 bytes, of which the first four are read
	file[0] = 0x03;
	// A box of nine layers needs 32 + 9 x 32 = 320 bytes, so the file is brought to that length
	// with zeros and is not refused as cut short.
	file.resize(32 + 32 * 9, 0);
	MiniGameCubeCompare* g = Start(file);
	ASSERT_TRUE(g && g->IsPlayable());
	const CubeCompareLevelData& d = g->m_levelData.records[0];
	EXPECT_EQ(4, d.x);
	EXPECT_EQ(4, d.y);
	EXPECT_EQ(4, d.z);
	// The range of -2 to 0 becomes 1 to 1, so both limits are raised, not just the lower one.
	EXPECT_EQ(1, d.diffMin);
	EXPECT_EQ(1, d.diffMax);
	for (int round = 0; round < 30; ++round)
	{
		g->SetCurrentLevel(round);
		g->GeneratePuzzle();
		const int l = g->m_left.CountCubes(), r = g->m_right.CountCubes();
		// The corrected record must also give puzzles whose stored answer matches the cubes.
		EXPECT_EQ(l > r ? 0 : l == r ? 1 : 2, g->m_nRightAnswer);
	}
}

TEST_F(CubeCompareTest, FilesWithoutABoxOrCutShortAreRefused)
{
	std::vector<unsigned char> zero = BrainVisionWriters::CubeCompareFile({Template(3, 3, 2, {0}, 1, 1, 2)});
	// A size code of 0 describes no box.
	zero[0] = zero[1] = 0;
	// Written before Start, which mounts the files; the level set loads it directly further down.
	WriteFile("data/zero.bin", zero);
	std::vector<unsigned char> file = BrainVisionWriters::CubeCompareFile({Template(3, 3, 2, {0}, 1, 1, 2)});
	// The last layer row is now one byte short.
	file.pop_back();
	MiniGameCubeCompare* g = Start(file);
	ASSERT_NE(nullptr, g);
	EXPECT_FALSE(g->IsPlayable());
	ExpectEveryStateEndsAtOnce();
	CubeCompareLevelDataSet set;
	EXPECT_FALSE(set.Load("data/zero.bin"));
	// A refused file must leave no half-read record behind.
	EXPECT_TRUE(set.records.empty());
}
