// Cube: the block model, the level file, the draw of the lost cubes, the 3-D view, the
// judge on the pad, the reveal of the check and the tutorial.
#include "PadStageFixture.h"

#include "3D/NMContainerSceneNode.h"
#include "MiniGame/CountingLevelWriters.h"
#include "MiniGame/MiniGameCube.h"
#include "MiniGame/NumberPad2D.h"
#include "Utility/Math.h"

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace
{
	using Cell = irr::core::vector3d<int>;

	CubeLevelData Template(int n, int from, int to)
	{
		CubeLevelData t;
		// The record is cleared first because the tests write only the codes and limits they need;
		// a cell left at zero is one that stays in the block.
		std::memset(&t, 0, sizeof(t));
		t.cubeSize = (short)n;
		t.minLevel = (short)from;
		t.maxLevel = (short)to;
		return t;
	}

	//! A template of levels 1..100 whose top layer holds codes along row 0.
	CubeLevelData RowTemplate(std::initializer_list<int> codes, int minLost, int groupSize, int n = 3)
	{
		CubeLevelData t = Template(n, 1, 100);
		// Code 0 keeps a cube, 1 makes it a candidate that may go and 2 one that must go. The
		// codes fill columns from 0 upwards, so {1, 0, 1} gives two candidates with a fixed cube
		// between them. The list has no bound check and must fit in one row.
		int x = 0;
		for (int c : codes)
			t.cells[0][0][x++] = (short)c;
		t.minLost[0] = (short)minLost;
		t.groupSize[0] = (short)groupSize;
		return t;
	}

	// Collects the empty cells with x running fastest, then y, then z. Cells of one row therefore
	// come out in rising X, which the run check of the group test relies on. The array is indexed
	// [z][y][x] while a Cell is built as (x, y, z).
	std::vector<Cell> LostCells(const CubeData& d)
	{
		std::vector<Cell> out;
		for (int z = 0; z < d.m_cubeSize; ++z)
			for (int y = 0; y < d.m_cubeSize; ++y)
				for (int x = 0; x < d.m_cubeSize; ++x)
					if (!d.m_cells[z][y][x])
						out.push_back(Cell(x, y, z));
		return out;
	}

	class CubeLogicTest : public MiniGameFixture
	{
	protected:
		void TearDown() override
		{
			// The game goes before the base fixture takes down what it was running on. Tests also
			// call this by hand between cases, and resetting an empty pointer does no harm.
			mGame.reset();
			MiniGameFixture::TearDown();
		}

		// The level file has to exist before the folder is mounted and the game set up. The fixed
		// seed makes the random draws the same on each run. The fixture keeps ownership of the
		// returned game, and the pointer is dead after TearDown or another Start.
		MiniGameCube* Start(const std::vector<unsigned char>& file)
		{
			WriteFile("data/minigames/cube/cube.bin", file);
			Mount();
			Math::Seed(11);
			mGame = std::make_unique<MiniGameCube>();
			mGame->Initialize();
			return mGame.get();
		}

		MiniGameCube* Start(const std::vector<CubeLevelData>& templates)
		{
			return Start(CountingLevelWriters::CubeFile(templates));
		}

		std::unique_ptr<MiniGameCube> mGame;
	};
}

TEST(CubeDataTest, TheLostCubeSearchStartsInTheHighestLayer)
{
	CubeData d;
	d.m_cubeSize = 3;
	d.Reset();
	// 7 lies outside a block of size 3, so finding it unchanged shows that a search without a
	// result leaves its argument alone.
	Cell out(7, 7, 7);
	EXPECT_FALSE(d.GetOneLostCube(out));
	EXPECT_EQ(Cell(7, 7, 7), out);
	// The cells emptied are (2, 0, 0) and (0, 1, 2). A search from layer 0 upwards would return
	// the first; the expected answer is the one in layer 2.
	d.m_cells[0][0][2] = 0;
	d.m_cells[2][1][0] = 0;
	EXPECT_TRUE(d.GetOneLostCube(out));
	EXPECT_EQ(Cell(0, 1, 2), out);
}

TEST(CubeDataTest, OnlySideNeighboursWithinALayerAreBordered)
{
	CubeData d;
	// Only a distance of exactly one step in x or y within one layer counts. The false cases are a
	// diagonal, the cell straight below, the cell itself and a cell two steps away.
	const struct
	{
		Cell a, b;
		bool bordered;
	} cases[] = {{{1, 1, 0}, {1, 2, 0}, true}, {{1, 1, 0}, {0, 1, 0}, true}, {{1, 1, 0}, {2, 2, 0}, false},
		{{1, 1, 0}, {1, 1, 1}, false}, {{1, 1, 0}, {1, 1, 0}, false}, {{1, 1, 0}, {3, 1, 0}, false}};
	for (const auto& c : cases)
		EXPECT_EQ(c.bordered, d.IsBordered(c.a, c.b)) << c.a.X << c.a.Y << c.a.Z << " " << c.b.X << c.b.Y << c.b.Z;
}

TEST(CubeDataTest, ResetFillsTheBlockAndLeavesTheCellsOutsideIt)
{
	CubeData d;
	// Both marked cells have one index past the size of 3, the first in z and the second in y, so
	// Reset must pass them by.
	d.m_cells[3][0][0] = 7;
	d.m_cells[0][4][1] = 9;
	d.m_cubeSize = 3;
	d.Reset();
	EXPECT_EQ(27u, (unsigned)(27 - LostCells(d).size()));
	EXPECT_EQ(7, d.m_cells[3][0][0]);
	EXPECT_EQ(9, d.m_cells[0][4][1]);
	// Column 3 is the first one outside the block, so a Reset running one column too far would
	// show here.
	EXPECT_EQ(0, d.m_cells[2][2][3]);
}

TEST_F(CubeLogicTest, ARecordOfSizeThreeReadsItsCellsFromTheirOffsets)
{
	// 200 bytes: every 16-bit slot holds its own slot number, so a cell's value names the
	// offset it was read from.
	std::vector<unsigned char> record(200, 0);
	// Values are stored high byte first, so the slot number goes into the odd byte; it stays below
	// 100 and leaves the high byte zero.
	for (int slot = 0; slot < 100; ++slot)
		record[2 * slot + 1] = (unsigned char)slot;
	// Slots 0 to 2 give up their own numbers here, because the record needs a valid size and level
	// range to be accepted.
	record[1] = 3;                   // size
	record[3] = 1, record[5] = 100;  // levels 1..100
	Start(record);
	ASSERT_EQ(1, mGame->m_levels.GetCount());
	const CubeLevelData& t = mGame->m_levels.GetData(0);
	EXPECT_EQ(3, t.cubeSize);
	for (int z = 0; z < 3; ++z)
	{
		// The two limits of a layer lie side by side, four bytes per layer: for layer 1 they are
		// at bytes 10 and 12, so slots 5 and 6 are expected.
		EXPECT_EQ((6 + 4 * z) / 2, t.minLost[z]);
		EXPECT_EQ((8 + 4 * z) / 2, t.groupSize[z]);
		// In the file the rows are the outer step, 50 bytes apart, with the layers 6 bytes apart
		// inside them. Cell x 2, y 1, z 1 is at byte 50 + 50 + 6 + 4 = 110 and must read 55.
		for (int y = 0; y < 3; ++y)
			for (int x = 0; x < 3; ++x)
				EXPECT_EQ((50 + 50 * y + 6 * z + 2 * x) / 2, t.cells[z][y][x]) << x << y << z;
	}
}

TEST_F(CubeLogicTest, TheFirstRecordWhoseRangeHoldsTheLevelIsTaken)
{
	// The ranges overlap from 20 to 50, so the order in the file decides there: level 30 fits both
	// records and gets size 3, and size 4 starts at 51.
	Start({Template(3, 1, 50), Template(4, 20, 100)});
	ASSERT_EQ(2, mGame->m_levels.GetCount());
	EXPECT_EQ(3, mGame->m_levels.GetLevelData(30)->cubeSize);
	EXPECT_EQ(3, mGame->m_levels.GetLevelData(50)->cubeSize);
	EXPECT_EQ(4, mGame->m_levels.GetLevelData(51)->cubeSize);
	EXPECT_EQ(nullptr, mGame->m_levels.GetLevelData(0));
	EXPECT_EQ(nullptr, mGame->m_levels.GetLevelData(101));
}

TEST_F(CubeLogicTest, UnusableFilesEndEveryStateAtOnce)
{
	const std::vector<unsigned char> good = CountingLevelWriters::CubeFile({RowTemplate({1, 1, 1}, 1, 3)});
	std::vector<unsigned char> cut = good;
	// One record takes 200 bytes, so 150 leave no whole record to read.
	cut.resize(150);
	std::vector<unsigned char> badSize = good;
	// Byte 1 is the low byte of the size.
	badSize[1] = 9;
	const struct
	{
		const char* what;
		std::vector<unsigned char> bytes;
		bool usable;
	} cases[] = {
		{"good", good, true},
		{"empty", {}, false},
		{"cut short", cut, false},
		{"size 9", badSize, false},
		{"only size 2", CountingLevelWriters::CubeFile({Template(2, 1, 100)}), false},
		{"levels 1..99 only", CountingLevelWriters::CubeFile({Template(3, 1, 99)}), false},
		{"more than 99 can go", CountingLevelWriters::CubeFile({[] {
			 // All 125 cells of a block of five are marked as must go, which is above the limit of
			 // 99.
			 CubeLevelData t = Template(5, 1, 100);
			 for (auto& layer : t.cells)
				 for (auto& row : layer)
					 for (short& c : row)
						 c = 2;
			 return t;
		 }()}),
			false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Each case needs a fresh folder and mount. The framework has already run SetUp once, so
		// the pair starts with TearDown, and the last SetUp is matched by the framework's own
		// TearDown.
		TearDown();
		SetUp();
		Start(c.bytes);
		EXPECT_EQ(c.usable, mGame->m_bDataOk);
		if (!c.usable)
			ExpectEveryStateEndsAtOnce(*mGame);
	}
}

TEST_F(CubeLogicTest, ARecordCutShortIsLeftOutAndTheOnesBeforeItKept)
{
	std::vector<unsigned char> bytes = CountingLevelWriters::CubeFile({Template(3, 1, 100), Template(4, 1, 100)});
	// Two records are 400 bytes and 390 remain, so the second lacks its last ten. The first covers
	// levels 1 to 100 by itself, which keeps the data usable.
	bytes.resize(bytes.size() - 10);
	Start(bytes);
	ASSERT_EQ(1, mGame->m_levels.GetCount());
	EXPECT_TRUE(mGame->m_bDataOk);
}

TEST_F(CubeLogicTest, AGroupOfThreeLosesAConnectedRunOfOneToThree)
{
	Start({RowTemplate({1, 1, 1}, 1, 3)});
	const CubeLevelData& t = mGame->m_levels.GetData(0);
	std::set<std::vector<int>> outcomes;
	for (int i = 0; i < 300; ++i)
	{
		CubeData d;
		d.m_cubeSize = 3;
		d.Reset();
		const int lost = mGame->DrawLostCubes(t, d);
		const std::vector<Cell> cells = LostCells(d);
		// The returned count must match the cells really emptied, since the game judges by a count
		// and the player sees the cells.
		ASSERT_EQ((size_t)lost, cells.size());
		ASSERT_GE(lost, 1);
		ASSERT_LE(lost, 3);
		std::vector<int> xs;
		for (const Cell& c : cells)
		{
			// Neither coordinate can be negative, so a sum of zero means row 0 of layer 0.
			EXPECT_EQ(0, c.Y + c.Z);
			xs.push_back(c.X);
		}
		// one run along the row: no gap between the lost cells
		EXPECT_EQ(xs.back() - xs.front() + 1, (int)xs.size());
		outcomes.insert(xs);
	}
	// Three single cubes, two pairs and one triple make six runs. 300 draws from the fixed seed
	// have to meet them all.
	EXPECT_EQ(6u, outcomes.size()) << "every run of one to three cubes occurs";
}

TEST_F(CubeLogicTest, AMustGoCellIsAlwaysLost)
{
	Start({RowTemplate({1, 2, 1}, 1, 3)});
	const CubeLevelData& t = mGame->m_levels.GetData(0);
	for (int i = 0; i < 100; ++i)
	{
		CubeData d;
		d.m_cubeSize = 3;
		d.Reset();
		const int lost = mGame->DrawLostCubes(t, d);
		EXPECT_EQ(0, d.m_cells[0][0][1]);
		EXPECT_GE(lost, 1);
	}
}

TEST_F(CubeLogicTest, GroupsThatCannotGrowEndInsteadOfLooping)
{
	// minLost above the group size: the patch takes every candidate and stops.
	Start({RowTemplate({1, 1, 1}, 5, 3)});
	CubeData d;
	d.m_cubeSize = 3;
	d.Reset();
	EXPECT_EQ(3, mGame->DrawLostCubes(mGame->m_levels.GetData(0), d));

	// Candidates that do not touch: the patch cannot grow past its first cube.
	CubeLevelData apart = RowTemplate({1, 0, 1}, 2, 2);
	// Puts back the three cubes taken by the draw above, so that only the new draw is counted. The
	// template is passed straight in and is not one of the loaded levels.
	d.Reset();
	// Columns 0 and 2 are two steps apart and so not bordered; the patch stops at one cube
	// although two are asked for.
	EXPECT_EQ(1, mGame->DrawLostCubes(apart, d));
}

TEST_F(CubeLogicTest, APuzzleDiffersFromEachOfTheLastTwo)
{
	Start({RowTemplate({1, 1, 1}, 1, 3)});
	std::vector<CubeData> made;
	for (int i = 0; i < 40; ++i)
	{
		NewPuzzle(*mGame, 10);
		// The first puzzle has nothing to be compared with and the second only one predecessor.
		// With six possible outcomes and two of them barred, a different one always exists.
		for (size_t back = 1; back <= 2 && back <= made.size(); ++back)
			EXPECT_FALSE(made[made.size() - back].SameBlock(mGame->m_puzzle)) << i;
		made.push_back(mGame->m_puzzle);
		EXPECT_EQ((int)LostCells(mGame->m_puzzle).size(), mGame->m_answer);
		EXPECT_EQ(mGame->m_answer, mGame->m_pPad->GetCheckingNumber());
	}
	EXPECT_EQ(2u, mGame->m_history.size());

	// A template of one outcome repeats it after a bounded number of draws.
	TearDown();
	SetUp();
	// All three cubes must go, so each draw gives the same block. Drawing until it differed would
	// never end; the repeat has to be accepted.
	Start({RowTemplate({2, 2, 2}, 1, 3)});
	for (int i = 0; i < 3; ++i)
	{
		NewPuzzle(*mGame, 0);
		EXPECT_EQ(3, mGame->m_answer);
	}
}

// ---------------------------------------------------------------- on the GL stage

namespace
{
	class CubeStageTest : public PadStageFixture
	{
	protected:
		// Writes the level file, both cube meshes and the sprites before mounting, then creates
		// the game through the stage fixture. Tests check the result for null before using it.
		MiniGameCube* Start(const std::vector<CubeLevelData>& templates)
		{
			WriteFile("data/minigames/cube/cube.bin", CountingLevelWriters::CubeFile(templates));
			WriteMesh("data/minigames/cube/cube_blue.x", 8.0f);
			WriteMesh("data/minigames/cube/cube_yellow.x", 8.0f);
			WriteSprite("data/minigames/cube/cube_title.bsprite", "data/minigames/cube/cube_title.png", 1, 100, 50);
			WriteSprite("data/2d/calculator.bsprite", "data/2d/calculator.png", 12, 30, 20);
			Mount();
			return Create<MiniGameCube>("Cube");
		}

		//! The 3 x 3 x 3 block whose row 0 of the top layer always loses lost cubes.
		static CubeLevelData Fixed(int lost)
		{
			// The block has five cells a side and the codes run on from row to row of the top
			// layer: 4 stays within row 0, while 12 fills rows 0 and 1 and two cells of row 2.
			CubeLevelData t = Template(5, 1, 100);
			for (int i = 0; i < lost; ++i)
				t.cells[0][i / 5][i % 5] = 2;
			// A group limit of 1 does not hold back the must-go cells, so the count lost is
			// exactly the one passed in.
			t.minLost[0] = 1;
			t.groupSize[0] = 1;
			return t;
		}
	};
}

TEST_F(CubeStageTest, TheViewHasOneChildPerCellAndHidesTheLostOnes)
{
	MiniGameCube* g = Start({RowTemplate({1, 1, 1}, 1, 3, 4)});
	ASSERT_NE(nullptr, g);
	g->SetCurrentLevel(30);
	ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
	NMContainerSceneNode* c = g->m_pView->GetContainer();
	ASSERT_NE(nullptr, c);
	EXPECT_EQ(CubeDataView::CONTAINER_ID, c->getID());
	const int n = 4;
	ASSERT_EQ((size_t)(n * n * n), c->getChildren().size());
	for (int z = 0; z < n; ++z)
		for (int y = 0; y < n; ++y)
			for (int x = 0; x < n; ++x)
			{
				// Children are numbered with x fastest: cell x 1, y 2, z 3 is child 1 + 8 + 48 =
				// 57.
				irr::scene::ISceneNode* child = c->GetElem(x + n * y + n * n * z);
				const bool lost = g->m_puzzle.m_cells[z][y][x] == 0;
				EXPECT_EQ(!lost, child->isVisible()) << x << y << z;
				if (lost)
					EXPECT_EQ(0.0f, child->getMaterial(0).AlphaFactor);
				// x to the right, layer 0 on top, row 0 at the far end; pitch 16.5 x 0.8
				const irr::core::vector3df p = child->getPosition();
				// The block is centred on its container: four cells at a pitch of 13.2 start at
				// -1.5 x 13.2 = -19.8 and end at 19.8.
				EXPECT_NEAR(-19.8f + 13.2f * (float)x, p.X, 1e-3f);
				EXPECT_NEAR(19.8f - 13.2f * (float)z, p.Y, 1e-3f);
				EXPECT_NEAR(19.8f - 13.2f * (float)y, p.Z, 1e-3f);
				EXPECT_NEAR(0.8f, child->getScale().X, 1e-6f);
			}
	EXPECT_EQ(irr::core::vector3df(-45.0f, 0.0f, 300.0f), c->getPosition());
}

TEST_F(CubeStageTest, TheBlockIsTurnedTiltedAndFacesTheCamera)
{
	MiniGameCube* g = Start({RowTemplate({1, 1, 1}, 1, 3)});
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	NMContainerSceneNode* c = g->m_pView->GetContainer();
	// Expected: R0 * Rx(-40) * Ry(45), with R0 the shortest turn of (0, 0, -1) onto the
	// direction from the block to the camera.
	using M = std::array<std::array<double, 3>, 3>;
	// Plain matrix product for column vectors, so in R0 * Rx * Ry the turn about y acts first and
	// the turn to the camera last.
	auto mul = [](const M& a, const M& b) {
		M r{};
		for (int i = 0; i < 3; ++i)
			for (int j = 0; j < 3; ++j)
				for (int k = 0; k < 3; ++k)
					r[i][j] += a[i][k] * b[k][j];
		return r;
	};
	const double pi = 3.14159265358979;
	const double ax = -40.0 * pi / 180.0, ay = 45.0 * pi / 180.0;
	const M rx = {{{1, 0, 0}, {0, std::cos(ax), -std::sin(ax)}, {0, std::sin(ax), std::cos(ax)}}};
	const M ry = {{{std::cos(ay), 0, std::sin(ay)}, {0, 1, 0}, {-std::sin(ay), 0, std::cos(ay)}}};
	const irr::core::vector3df cam = g->m_pSceneMgr->getActiveCamera()->getPosition();
	// The block stands at (-45, 0, 300), so this is the camera's position minus the block's, made
	// a unit vector below.
	double d[3] = {cam.X + 45.0, cam.Y - 0.0, cam.Z - 300.0};
	const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
	for (double& v : d)
		v /= len;
	// axis (0, 0, -1) x d, angle acos(-d.z): Rodrigues' formula
	double k[3] = {d[1], -d[0], 0.0};
	// The axis has length zero if the camera stands straight along z from the block; the division
	// below needs it off that line.
	const double s = std::sqrt(k[0] * k[0] + k[1] * k[1]);
	for (double& v : k)
		v /= s;
	const double angle = std::acos(-d[2]), cs = std::cos(angle), sn = std::sin(angle);
	M r0{};
	for (int i = 0; i < 3; ++i)
		for (int j = 0; j < 3; ++j)
		{
			// This is the cross product with the axis written as a matrix. The rotation is the
			// identity plus sin times it plus (1 - cos) times its square.
			const double kk[3][3] = {{0, -k[2], k[1]}, {k[2], 0, -k[0]}, {-k[1], k[0], 0}};
			double k2 = 0;
			for (int m = 0; m < 3; ++m)
				k2 += kk[i][m] * kk[m][j];
			r0[i][j] = (i == j ? 1.0 : 0.0) + sn * kk[i][j] + (1 - cs) * k2;
		}
	const M expected = mul(mul(r0, rx), ry);
	const irr::core::matrix4 m = c->getRelativeTransformation();
	// Turning each unit axis gives one column of the rotation, so the comparison does not depend
	// on how matrix4 lays out its elements.
	for (int j = 0; j < 3; ++j)
	{
		irr::core::vector3df e(j == 0, j == 1, j == 2);
		m.rotateVect(e);
		EXPECT_NEAR(expected[0][j], e.X, 1e-4) << j;
		EXPECT_NEAR(expected[1][j], e.Y, 1e-4) << j;
		EXPECT_NEAR(expected[2][j], e.Z, 1e-4) << j;
	}
}

TEST_F(CubeStageTest, FourLostCubesAreRevealedOneByOneThenTheMark)
{
	MiniGameCube* g = Start({Fixed(4)});
	ASSERT_NE(nullptr, g);
	// The reveal must run the same way after a right and a wrong answer; 5 typed for 4 lost cubes
	// is the wrong one.
	for (bool right : {true, false})
	{
		ASSERT_TRUE(NewPuzzle(0));
		ASSERT_EQ(4, g->m_answer);
		mGame->SetMiniGameState(MiniGame::MGS_Answer);
		const int typed = right ? 4 : 5;
		EXPECT_EQ(1, TypeOnPad(Touch(), *g->m_pPad, typed, [this] { return Frame(); }));
		EXPECT_EQ(right ? ANSWER_RIGHT : ANSWER_WRONG, g->m_nAnswerResult);

		mGame->SetMiniGameState(MiniGame::MGS_CheckAnswer);
		EXPECT_EQ(0, g->m_shownCount) << "the counter shows ??";
		std::vector<int> counts{0};
		std::vector<int> revealedX;
		int r = 0;
		for (int i = 0; i < 200 && r == 0; ++i)
		{
			// Read before the frame runs, so the mark may appear in the same frame as the last
			// cube but in none before it.
			const bool markBefore = g->m_bShowResultMark;
			r = Frame();
			// Only changes are recorded, so a skipped number or a step back would show in the list
			// compared at the end.
			if (g->m_shownCount != counts.back())
			{
				counts.push_back(g->m_shownCount);
				EXPECT_FALSE(markBefore) << "the mark waits for the last cube";
			}
			// The lost cubes are the first four children, hidden until revealed. Each is noted the
			// first time it is seen, which gives the order of appearance.
			for (int x = 0; x < 4; ++x)
				if (g->m_pView->GetContainer()->GetElem(x)->isVisible() && std::count(revealedX.begin(), revealedX.end(), x) == 0)
					revealedX.push_back(x);
		}
		EXPECT_EQ(1, r);
		EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), counts);
		EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), revealedX) << "in the order of the search";
		EXPECT_TRUE(g->m_bShowResultMark);
	}
}

TEST_F(CubeStageTest, PuzzlesAtLevels0_50_99AreJudgedByTheTypedCount)
{
	// Levels 1..39 lose one to three cubes of a row, the others always twelve.
	CubeLevelData low = RowTemplate({1, 1, 1}, 1, 3);
	// The second record also covers levels 1 to 100, but the first match wins, so it serves only
	// the levels from 40 on.
	low.maxLevel = 39;
	MiniGameCube* g = Start({low, Fixed(12)});
	ASSERT_NE(nullptr, g);
	// The count comes from the cells of the puzzle and not from the game's own m_answer, so a
	// wrong stored answer would be noticed. The lambda reads the puzzle anew on each call.
	ExpectJudgedByTypedCount(g, [g] { return (int)LostCells(g->m_puzzle).size(); });
}

TEST_F(CubeStageTest, TheTutorialTypesATwoDigitCountKeyByKey)
{
	MiniGameCube* g = Start({Fixed(12)});
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	// Twelve has to be typed from the tens down, first 1 and then 2.
	EXPECT_EQ((std::vector<int>{1, 2}), TutorialKeys(g));
	EXPECT_EQ(12, g->m_pPad->GetShownNumber());
}
