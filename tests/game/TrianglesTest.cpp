// Triangles: the figures' edges, turns, mirrors and mirror image, their drawing, the level
// file, the count drawn per level, the judge on the pad, the check and the tutorial.
#include "PadStageFixture.h"

#include "COpenGLESFunctions.h"
#include "MiniGame/CountingLevelWriters.h"
#include "MiniGame/MiniGameTriangles.h"
#include "MiniGame/NumberPad2D.h"
#include "Utility/Math.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace
{
	using irr::core::vector2df;

	// Triangle vertices are zero-based indices into points. Nothing is checked here, so a caller
	// has to name points that exist.
	TriangleCollection Figure(std::vector<vector2df> points, std::vector<Triangle> triangles)
	{
		TriangleCollection f;
		f.m_points = std::move(points);
		f.m_triangles = std::move(triangles);
		return f;
	}

	//! A fan of count triangles: an apex over a base of points joined pairwise.
	TriangleCollection Fan(int basePoints)
	{
		TriangleCollection f;
		// The apex takes index 0, so the base points are numbered from 1 to basePoints and the
		// loops over pairs start at 1.
		f.m_points.push_back(vector2df(0, 60));
		// The base runs from x = -60 to 60 in equal steps, 60 apart for three points. The divisor
		// is basePoints - 1, so a fan needs at least two base points.
		for (int i = 0; i < basePoints; ++i)
			f.m_points.push_back(vector2df(-60.0f + 120.0f * (float)i / (float)(basePoints - 1), -40));
		// Each pair of base points makes one triangle with the apex, n(n - 1) / 2 in all: Fan(2)
		// has 1, Fan(3) has 3 and Fan(5) has 10. The tests rely on these counts.
		for (int a = 1; a <= basePoints; ++a)
			for (int b = a + 1; b <= basePoints; ++b)
				f.m_triangles.push_back({0, a, b});
		return f;
	}

	class TrianglesLogicTest : public MiniGameFixture
	{
	protected:
		void TearDown() override
		{
			// The game goes first, while what the base fixture set up still stands. One test also
			// calls this by hand between its inputs; reset on an empty pointer does nothing.
			mGame.reset();
			MiniGameFixture::TearDown();
		}

		MiniGameTriangles* Start(const std::string& xml)
		{
			// The file has to be written before Mount, since a folder's listing is taken when it
			// is mounted.
			WriteText("data/minigames/triangles/trianglelevels.xml", xml);
			Mount();
			// A fixed seed repeats the same random draws in each run, so a failure can be
			// reproduced.
			Math::Seed(5);
			mGame = std::make_unique<MiniGameTriangles>();
			mGame->Initialize();
			return mGame.get();
		}

		std::unique_ptr<MiniGameTriangles> mGame;
	};
}

TEST(TriangleCollectionTest, SharedEdgesAreListedOnce)
{
	// A unit square cut along its diagonal from 0 to 2. The two triangles give six pairs, but (0,
	// 2) belongs to both, which leaves five lines.
	TriangleCollection f = Figure({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 1, 2}, {0, 2, 3}});
	std::vector<std::pair<int, int>> lines;
	for (const TriColLine& l : f.GetLines())
		lines.push_back({l.a, l.b});
	// the pairs of each triangle in turn: (v0, v1), (v0, v2), (v1, v2)
	EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 2}, {0, 3}, {2, 3}}), lines);
	// built once: later triangles are not seen
	f.m_triangles.push_back({1, 2, 3});
	// The added triangle would bring the new edge (1, 3), so a rebuilt list would hold six lines.
	EXPECT_EQ(5u, f.GetLines().size());
}

TEST(TriangleCollectionTest, TurnsMirrorsAndTheMirrorImage)
{
	TriangleCollection f = Figure({{1, 0}}, {});
	// A positive angle turns from the x axis towards the y axis: (1, 0) goes to (0, 1). Sine and
	// cosine are rounded, hence the tolerances.
	f.SetRotation(90.0f);
	EXPECT_NEAR(0.0f, f.m_points[0].X, 1e-6f);
	EXPECT_NEAR(1.0f, f.m_points[0].Y, 1e-6f);
	// FlipX mirrors about the x axis and so negates Y; FlipY below negates X and leaves Y alone.
	f.FlipX();
	EXPECT_NEAR(-1.0f, f.m_points[0].Y, 1e-6f);
	TriangleCollection g = Figure({{3, 4}}, {});
	g.FlipY();
	EXPECT_EQ(vector2df(-3, 4), g.m_points[0]);

	TriangleCollection m = Figure({{0, 10}, {5, -20}}, {});
	// Each y is negated and then lowered by 132 for this figure: 10 gives -142 and -20 gives -112.
	// The image stands upside down below the figure, and x is kept.
	m.SetReflection();
	ASSERT_EQ(2u, m.m_mirrored.size());
	EXPECT_EQ(vector2df(0, -142), m.m_mirrored[0]);
	EXPECT_EQ(vector2df(5, -112), m.m_mirrored[1]);

	TriangleCollection p = Figure({{1, 2}}, {});
	// X and Y are added to the points, while Z goes to a static integer shared by all collections.
	// The fraction is cut towards zero: -50.7 becomes -50, where rounding down would give -51.
	p.SetPosition(irr::core::vector3df(10, -5, -50.7f));
	EXPECT_EQ(vector2df(11, -3), p.m_points[0]);
	EXPECT_EQ(-50, TriangleCollection::s_trianglePosZ);
}

TEST(TrianglesCountTest, TheCountIsDrawnByTheLevelsWeights)
{
	// The first argument is the level counted from 0 and the second a draw from 1 to 100. At level
	// 0 the draws 1 to 80 ask for one triangle and the other 20 for two.
	for (int r = 1; r <= 100; ++r)
		EXPECT_EQ(r <= 80 ? 1 : 2, MiniGameTriangles::PickCount(0, r)) << r;
	// L = 25: weights 15, 22, 27, 20, 20 for 4..8 (sum 104)
	const std::map<int, int> at25 = {{1, 4}, {15, 4}, {16, 5}, {37, 5}, {38, 6}, {64, 6}, {65, 7}, {84, 7}, {85, 8},
		{100, 8}};
	// The running sums are 15, 37, 64, 84 and 104, and the map holds the draws on both sides of
	// each step. Draws stop at 100, so the count 8 gets 16 of them instead of its weight of 20.
	for (const auto& c : at25)
		EXPECT_EQ(c.second, MiniGameTriangles::PickCount(24, c.first)) << c.first;
	std::set<int> at99;
	// All the draws are tried, so the set shows both that nothing outside 7 to 16 comes up and
	// that no count in between is out of reach.
	for (int r = 1; r <= 100; ++r)
		at99.insert(MiniGameTriangles::PickCount(99, r));
	EXPECT_EQ((std::set<int>{7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), at99);
}

TEST_F(TrianglesLogicTest, FiguresAreReadAtTheirLevelEndTags)
{
	MiniGameTriangles* g = Start(
		"<?xml version=\"1.0\"?>\n<Levels>\n"
		" <Level><Points><Point x=\"0\" y=\"0\"/><Point x=\"10\" y=\"0\"/><Point x=\"10\" y=\"10\"/>"
		"<Point x=\"0\" y=\"10\"/></Points>"
		"<Triangles><Triangle vertex0=\"0\" vertex1=\"1\" vertex2=\"2\"/><Triangle vertex0=\"0\" vertex1=\"2\" "
		"vertex2=\"3\"/></Triangles></Level>\n"
		" <Level/>\n"
		" <Level><Points><Point x=\"0\" y=\"0\"/><Point x=\"1\" y=\"0\"/></Points><Triangles><Triangle vertex0=\"0\" "
		"vertex1=\"1\" vertex2=\"2\"/></Triangles></Level>\n"
		" <Level><Points><Point x=\"0\" y=\"0\"/></Points></Level>\n"
		" <Level><Points><Point x=\"-5\" y=\"7\"/><Point x=\"3\" y=\"-2\"/><Point x=\"4\" y=\"4\"/></Points>"
		"<Triangles><Triangle vertex0=\"2\" vertex1=\"1\" vertex2=\"0\"/></Triangles></Level>\n"
		"</Levels>\n");
	EXPECT_TRUE(g->m_bDataOk);
	// the empty element commits nothing; a point past the figure's and a figure without
	// a triangle are left out
	ASSERT_EQ(2u, g->m_levels.m_levels.size());
	const TriangleCollection& a = g->m_levels.m_levels[0];
	ASSERT_EQ(4u, a.m_points.size());
	EXPECT_EQ(vector2df(10, 10), a.m_points[2]);
	ASSERT_EQ(2u, a.m_triangles.size());
	EXPECT_EQ(3, a.m_triangles[1].vertex2);
	// The kept figures close up: index 1 is the fifth Level element of the file. Its vertices stay
	// in the order written, 2, 1, 0, without sorting.
	const TriangleCollection& b = g->m_levels.m_levels[1];
	EXPECT_EQ(vector2df(-5, 7), b.m_points[0]);
	EXPECT_EQ(2, b.m_triangles[0].vertex0);
}

TEST_F(TrianglesLogicTest, WithoutAnyFigureEveryStateEndsAtOnce)
{
	// In the first text the Level is never closed, and its triangle names points 1 and 2 where
	// only point 0 exists. The second has a closed but empty level, and the third holds no
	// elements.
	for (const char* xml : {"<Levels><Level><Points><Point x=\"0\" y=\"0\"/></Points><Triangles><Triangle vertex0=\"0\" "
						   "vertex1=\"1\" vertex2=\"2\"/></Triangles></Levels>",
			 "<Levels><Level></Level></Levels>", "not xml at all"})
	{
		SCOPED_TRACE(xml);
		// Each input gets a fixture of its own. The test framework has already called SetUp once
		// and calls TearDown at the end, so calling them here in this order keeps the pairs
		// matched.
		TearDown();
		SetUp();
		Start(xml);
		EXPECT_FALSE(mGame->m_bDataOk);
		ExpectEveryStateEndsAtOnce(*mGame);
	}
	TearDown();
	SetUp();
	Mount();
	mGame = std::make_unique<MiniGameTriangles>();
	mGame->Initialize();
	EXPECT_FALSE(mGame->m_bDataOk) << "no file";
	ExpectEveryStateEndsAtOnce(*mGame);
}

TEST_F(TrianglesLogicTest, ACountWithoutAFigureTakesTheNearestCount)
{
	// The figures have 1 and 3 triangles. An asked count of 2 is equally far from both and takes
	// the lower one; 4 and 16 lie above both and take 3.
	MiniGameTriangles* g = Start(CountingLevelWriters::TriangleLevelsXml({Fan(2), Fan(3)}));
	const struct
	{
		int asked, shown;
	} cases[] = {{1, 1}, {2, 1}, {3, 3}, {4, 3}, {16, 3}};
	for (const auto& c : cases)
	{
		const auto figures = g->FiguresNear(c.asked);
		ASSERT_FALSE(figures.empty()) << c.asked;
		EXPECT_EQ(c.shown, (int)figures[0]->m_triangles.size()) << c.asked;
	}
	// at level 99 every draw asks 7..16: the answer is the figure's own count
	for (int i = 0; i < 10; ++i)
	{
		NewPuzzle(*g, 99);
		EXPECT_EQ(3, g->m_answer);
		// The pad has to compare with the same number. With the drawn count of 7 or more, a player
		// who counted 3 correctly would be judged wrong.
		EXPECT_EQ(3, g->m_pPad->GetCheckingNumber());
	}
}

TEST_F(TrianglesLogicTest, APuzzleTurnsAndMovesItsFigureAndMakesItsMirrorImage)
{
	MiniGameTriangles* g = Start(CountingLevelWriters::TriangleLevelsXml({Fan(2)}));
	// The turn and the mirrors vary from puzzle to puzzle, so several are made and only what holds
	// for each of them is checked.
	for (int i = 0; i < 10; ++i)
	{
		NewPuzzle(*g, 0);
		const TriangleCollection& f = g->m_figure;
		ASSERT_EQ(3u, f.m_points.size());
		// The image has one point for each point of the figure, also after several puzzles: points
		// of earlier images do not pile up.
		ASSERT_EQ(3u, f.m_mirrored.size());
		EXPECT_EQ(-50, TriangleCollection::s_trianglePosZ);
		// turned and mirrored about the origin, then moved 150 to the left: the distances
		// from (-150, 0) stay those of the level's figure
		const TriangleCollection& level = g->m_levels.m_levels[0];
		for (size_t k = 0; k < 3; ++k)
			EXPECT_NEAR(level.m_points[k].getLength(), (f.m_points[k] - vector2df(-150, 0)).getLength(), 1e-3f);
	}
}

TEST_F(TrianglesLogicTest, TheFadeInEndsInTheUpdateWithoutAnyDrawing)
{
	MiniGameTriangles* g = Start(CountingLevelWriters::TriangleLevelsXml({Fan(2)}));
	NewPuzzle(*g, 0);
	g->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
	int frames = 0;
	// The update returns 0 while the fade runs. Nine steps of 33 ms make 297 ms and ten make 330,
	// the first time past 300. The limit of 100 frames keeps a fade that never ends from hanging
	// the test.
	while (g->UpdateOnShowPuzzle() == 0 && frames < 100)
	{
		GameHelper::m_stateLapse += 33;
		++frames;
	}
	EXPECT_EQ(10, frames) << "just over 300 ms";
	EXPECT_EQ(255, g->m_alpha);
}

// ---------------------------------------------------------------- on the GL stage

namespace
{
	class TrianglesStageTest : public PadStageFixture
	{
	protected:
		MiniGameTriangles* Start(const std::vector<TriangleCollection>& figures)
		{
			WriteText("data/minigames/triangles/trianglelevels.xml", CountingLevelWriters::TriangleLevelsXml(figures));
			WriteSprite("data/minigames/triangles/triangles_counter.bsprite",
					"data/minigames/triangles/triangles_counter.png", 1, 100, 40);
			WriteSprite("data/2d/calculator.bsprite", "data/2d/calculator.png", 12, 30, 20);
			Mount();
			// landscape on the portrait surface, as on the phone
			mDevice->getVideoDriver()->setOrientation3D(irr::video::EOO_QUARTER_TURN);
			return Create<MiniGameTriangles>("Triangles");
		}

		struct Rgba8
		{
			int r, g, b;
		};

		//! The pixel of the design point (x, y) on the portrait surface.
		static Rgba8 Design(int x, int y)
		{
			unsigned char p[4] = {0, 0, 0, 0};
			// The picture lies a quarter turn on the surface, so design y gives the column and
			// design x the row, both scaled by 2/3, with the surface beginning at design x 67. The
			// centre (427, 240) is read at (160, 240).
			irr::video::GL.glReadPixels(y * 2 / 3, (x - 67) * 2 / 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
			return {p[0], p[1], p[2]};
		}
	};
}

TEST_F(TrianglesStageTest, TheFigureIsDrawnInItsColourAndItsMirrorImageFaintly)
{
	MiniGameTriangles* g = Start({Fan(2)});
	ASSERT_NE(nullptr, g);
	TriangleCollection f = Figure({{-100, 50}, {100, 50}, {0, 100}}, {{0, 1, 2}});
	f.SetReflection();
	// The depth is static and may still hold -50 from an earlier puzzle. At 0 one unit is one
	// design pixel, which the rows below count on.
	TriangleCollection::s_trianglePosZ = 0;
	irr::video::IVideoDriver* driver = mDevice->getVideoDriver();
	driver->beginScene(true, true, irr::video::SColor(0xFFFFFFFF));
	f.Paint(irr::video::SColor(0xFF1D0189));
	// the base at y = 50, 2-D units up from the centre: design row 190
	const auto line = Design(427, 190);
	EXPECT_EQ(0x1D, line.r);
	EXPECT_EQ(0x01, line.g);
	EXPECT_EQ(0x89, line.b);
	// the mirror image's base at y = -50 - 112: alpha 0x20 over white
	const auto mirror = Design(427, 402);
	// Alpha 0x20 is 32 of 255, so red comes to 29 x 32 / 255 + 223, about 226.6. The tolerance of
	// 2 takes up rounding in the blend.
	EXPECT_NEAR(0x1D * 32 / 255.0 + 255 * 223 / 255.0, mirror.r, 2.0);
	EXPECT_NEAR(0x01 * 32 / 255.0 + 255 * 223 / 255.0, mirror.g, 2.0);
	EXPECT_NEAR(0x89 * 32 / 255.0 + 255 * 223 / 255.0, mirror.b, 2.0);
	// Row 300 is y = -60, below the figure's base at 50 and above the image's at -162, so the
	// cleared white has to show.
	const auto between = Design(427, 300);
	EXPECT_EQ(255, between.r);
	driver->endScene();
}

TEST_F(TrianglesStageTest, PuzzlesAtLevels0_50_99AreJudgedByTheTypedCount)
{
	// The figures have 1, 3 and 10 triangles, so answers of one and of two digits can come up.
	MiniGameTriangles* g = Start({Fan(2), Fan(3), Fan(5)});
	ASSERT_NE(nullptr, g);
	// The expected count is read from the figure on show when the lambda is called, since the
	// figure changes with each puzzle.
	ExpectJudgedByTypedCount(g, [g] { return (int)g->m_figure.m_triangles.size(); });
}

TEST_F(TrianglesStageTest, TheCheckLightsEachTriangleInTurnThenTheMark)
{
	MiniGameTriangles* g = Start({Fan(3)});
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	ASSERT_EQ(3, g->m_answer);
	g->SetMiniGameState(MiniGame::MGS_Answer);
	EXPECT_EQ(0, g->m_highlight) << "the counter shows ??";
	g->SetAnswerResult(true, ANSWER_SPEED_NORMAL);
	g->SetMiniGameState(MiniGame::MGS_CheckAnswer);
	// The list starts with the 0 just checked, so only changes of m_highlight are added to it.
	std::vector<int> counts{0};
	int r = 0;
	for (int i = 0; i < 200 && r == 0; ++i)
	{
		// Taken before the frame, so that the check below covers the time up to the change: no
		// triangle may light up once the mark is shown.
		const bool markBefore = g->m_bShowResultMark;
		r = Frame();
		if (g->m_highlight != counts.back())
		{
			counts.push_back(g->m_highlight);
			EXPECT_FALSE(markBefore);
		}
	}
	// A result of 1 shows that the check ended by itself and not at the loop's limit of 200
	// frames.
	EXPECT_EQ(1, r);
	EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), counts);
	EXPECT_TRUE(g->m_bShowResultMark);
}

TEST_F(TrianglesStageTest, TheLitTriangleIsFilledWhite)
{
	MiniGameTriangles* g = Start({Fan(2)});
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	g->SetMiniGameState(MiniGame::MGS_CheckAnswer);
	Frame();
	// m_highlight counts the lit triangles, so 1 means that m_triangles[0] is lit.
	ASSERT_EQ(1, g->m_highlight);
	// the first triangle's centroid, a design point
	const Triangle& t = g->m_figure.m_triangles[0];
	// The centroid lies inside the triangle however the puzzle turned it, away from the edges with
	// their own colour. The points already include the move to the left.
	const vector2df c = (g->m_figure.m_points[t.vertex0] + g->m_figure.m_points[t.vertex1]
							  + g->m_figure.m_points[t.vertex2]) / 3.0f;
	// at the depth of the 2-D plane, where a unit is a pixel
	TriangleCollection::s_trianglePosZ = 0;
	irr::video::IVideoDriver* driver = mDevice->getVideoDriver();
	driver->beginScene(true, true, irr::video::SColor(0xFF000000));
	g->RenderOnCheckAnswer();
	// The figure's y points up from the centre and the design's y down from the top, hence the
	// minus sign.
	const auto lit = Design((int)(427 + c.X), (int)(240 - c.Y));
	driver->endScene();
	// white at alpha 0xAF over black
	EXPECT_NEAR(0xAF, lit.r, 3);
	EXPECT_NEAR(0xAF, lit.g, 3);
	EXPECT_NEAR(0xAF, lit.b, 3);
}

TEST_F(TrianglesStageTest, TheTutorialTypesATwoDigitCountKeyByKey)
{
	// Level 0 asks for one or two triangles, but the only figure has ten, so the nearest count
	// gives the answer 10.
	MiniGameTriangles* g = Start({Fan(5)});
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	ASSERT_EQ(10, g->m_answer);
	// The keys come with the tens first; 0 and then 1 would type a different number.
	EXPECT_EQ((std::vector<int>{1, 0}), TutorialKeys(g));
	EXPECT_EQ(10, g->m_pPad->GetShownNumber());
}
