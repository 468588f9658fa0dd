// LogicHunter on small level files: the rows of the six rules, the record fallbacks, the
// hidden cell, the hunter level of a target, the sets of balls and the judge.
#include "MiniGameStageFixture.h"

#include "COpenGLESFunctions.h"
#include "3D/NMAspriteSceneNode.h"
#include "3D/NMTextSceneNode.h"

#include "MiniGame/MiniGameLevelFiles.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameLogicHunter.h"
#include "MiniGame/StressBonusFileWriters.h"

#include <memory>
#include <set>

namespace
{
	//! A record with the given hidden-cell weights, rule weights and parameters a, b, c.
	std::vector<int> Record(std::vector<int> cells, std::vector<int> rules, int a, int b, int c)
	{
		std::vector<int> r(26, 0);
		for (size_t i = 0; i < cells.size(); ++i)
			r[i] = cells[i];
		for (size_t i = 0; i < rules.size(); ++i)
			r[6 + i] = rules[i];
		const int v[7] = {a, b, a, b, a, b, c};
		for (int i = 0; i < 7; ++i)
			r[12 + 2 * i] = r[13 + 2 * i] = 100 * v[i];
		return r;
	}

	class LogicHunterTest : public MiniGameStageFixture
	{
	protected:
		MiniGameLogicHunter* Start(std::vector<std::vector<int>> records, NumberHunterFileData hunter = Hunter(),
				bool writeHunter = true)
		{
			WriteFile(MiniGameLogicHunter::m_Resource[20], StressBonusFileWriters::StressLogicFile(records));
			if (writeHunter)
			{
				const std::vector<std::uint8_t> h = BuildNumberHunterFile(hunter);
				WriteFile(MiniGameLogicHunter::m_Resource[1], std::vector<unsigned char>(h.begin(), h.end()));
			}
			for (int k = 0; k < 9; ++k)
				WriteMesh(MiniGameLogicHunter::m_Resource[2 + k]);
			WriteSprite("data/minigames/mathlogic/mathlogic.bsprite", "data/minigames/mathlogic/mathlogic.png", 12, 20, 20, 1, 2);
			Mount();
			return Create<MiniGameLogicHunter>("LogicHunter");
		}

		//! Hunter level i covers targets 10 i .. 10 i + 9 with five balls, two summing.
		static NumberHunterFileData Hunter()
		{
			NumberHunterFileData d;
			for (int L = 0; L < 100; ++L)
			{
				NumberHunterLevel& h = d.levels[L];
				h.targetMin = 10 * L;
				h.targetMax = 10 * L + 9;
				h.ballCountBase = 5;
				h.riseBase = 10;
				h.pulseGate = 10;
				for (int i = 0; i < 6; ++i)
				{
					h.ballRange[2 * i] = i < 2 ? 0 : 20;
					h.ballRange[2 * i + 1] = i < 2 ? 0 : 80;
				}
			}
			return d;
		}
	};
}

TEST(LogicHunter, RowsFollowTheirRules)
{
	const struct
	{
		int type, a, b, c;
		int row[5];
	} cases[] = {
		{0, 3, 4, 0, {3, 7, 11, 15, 19}},
		{1, 3, 4, 0, {19, 15, 11, 7, 3}},
		{2, 2, 3, 0, {2, 6, 18, 54, 162}},
		{3, 2, 3, 0, {162, 54, 18, 6, 2}},
		{2, 5, 1, 0, {5, 5, 5, 5, 5}},
		{4, 1, 2, 3, {1, 3, 8, 16, 27}},
		{5, 1, 2, 3, {27, 16, 8, 3, 1}},
	};
	for (const auto& c : cases)
	{
		int row[5];
		MiniGameLogicHunter::ComputeRow(c.type, c.a, c.b, c.c, row);
		EXPECT_EQ(std::vector<int>(c.row, c.row + 5), std::vector<int>(row, row + 5)) << c.type;
	}
}

TEST_F(LogicHunterTest, RecordsFallBackToEarlierOnesButNotPastTheFirst)
{
	std::vector<std::vector<int>> records(100, Record({}, {}, 5, 2, 1));
	records[0] = Record({0, 0, 0, 0, 100}, {0, 100}, 5, 2, 1);  // rule 1, hidden cell 4
	records[7] = Record({50, 0, 0, 0, 50}, {}, 5, 2, 1);         // own cells, the rules of record 0
	MiniGameLogicHunter* g = Start(records);
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(g->IsPlayable());
	g->SetCurrentLevel(3);
	g->LoadLevelData();
	EXPECT_EQ(100, g->m_record[4]);
	EXPECT_EQ(100, g->m_record[7]);
	g->SetCurrentLevel(9);
	g->LoadLevelData();
	EXPECT_EQ(50, g->m_record[0]) << "record 7 is the nearest with cells";
	EXPECT_EQ(50, g->m_record[4]);
	EXPECT_EQ(100, g->m_record[7]);
}

TEST_F(LogicHunterTest, WithoutWeightsInRecordZeroTheLookBackStopsThere)
{
	MiniGameLogicHunter* g = Start(std::vector<std::vector<int>>(100, Record({}, {}, 5, 2, 1)));
	ASSERT_NE(nullptr, g);
	g->SetCurrentLevel(5);
	g->LoadLevelData();
	EXPECT_EQ(0, g->m_record[6]);
	EXPECT_EQ(0, g->m_record[4]);
	// A puzzle still comes: rule 5 and cell 4, the fallbacks of the choice.
	ASSERT_TRUE(NewPuzzle(5));
	EXPECT_EQ(5, g->m_question[0]);
}

TEST_F(LogicHunterTest, PuzzlesHideANumberTheBallsCanBuildAndJudgeTheTaps)
{
	MiniGameLogicHunter* g = Start(std::vector<std::vector<int>>(100, Record({0, 0, 0, 0, 100}, {0, 100}, 5, 2, 1)));
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(40));
	// Rule 1 with a 5 and b 2: 13 11 9 7 5, the last hidden (a draw of 0 takes rule 0
	// and cell 0, whose weights are 0).
	const std::vector<int> down{13, 11, 9, 7, 5}, up{5, 7, 9, 11, 13};
	EXPECT_EQ(g->m_question[0] == 1 ? down : up, std::vector<int>(g->m_row, g->m_row + 5));
	EXPECT_TRUE(g->m_hiddenCell == 4 || g->m_hiddenCell == 0);
	EXPECT_EQ(g->m_row[g->m_hiddenCell], g->m_target);
	EXPECT_EQ(g->m_target / 10, g->m_hunterLevel);
	ASSERT_EQ(5, g->m_field.Count());
	// The two summing balls add up to the target.
	EXPECT_EQ(g->m_target, g->m_field.m_setNumbers[0] + g->m_field.m_setNumbers[1]);
	std::set<int> kinds;
	for (const LogicBall& b : g->m_field.Balls())
	{
		kinds.insert(b.kind);
		EXPECT_GE(b.x, 125);
		EXPECT_LE(b.x, 854 - 125);
		EXPECT_GE(b.y, 340);
		EXPECT_LE(b.y, 480 - 58);
	}
	EXPECT_EQ(5u, kinds.size()) << "one ball of a kind";

	// Tapping the two summing balls is right.
	g->SetMiniGameState(MiniGame::MGS_Answer);
	for (int k = 0; k < 2; ++k)
		for (const LogicBall& b : g->m_field.Balls())
			if (b.number == g->m_field.m_setNumbers[k])
			{
				Release(b.x, b.y);
				Frame();
				break;
			}
	Frame();
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
	EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));

	// Passing the target is wrong at once.
	ASSERT_TRUE(NewPuzzle(40));
	g->SetMiniGameState(MiniGame::MGS_Answer);
	int sum = 0;
	for (int guard = 0; guard < 10 && g->m_nAnswerResult == ANSWER_NONE; ++guard)
	{
		const LogicBall* biggest = nullptr;
		for (const LogicBall& b : g->m_field.Balls())
			if (!biggest || b.number > biggest->number)
				biggest = &b;
		ASSERT_NE(nullptr, biggest);
		sum += biggest->number;
		Release(biggest->x, biggest->y);
		Frame();
		Frame();
	}
	EXPECT_EQ(sum == g->m_target ? ANSWER_RIGHT : ANSWER_WRONG, g->m_nAnswerResult);
	EXPECT_LE(g->m_tappedCount, 9);
}

TEST_F(LogicHunterTest, ATargetNoLevelCoversTakesTheNearestLevel)
{
	NumberHunterFileData d = Hunter();
	for (int L = 0; L < 100; ++L)
	{
		d.levels[L].targetMin = 100 + L;
		d.levels[L].targetMax = 100 + L;
	}
	MiniGameLogicHunter* g = Start(std::vector<std::vector<int>>(100, Record({0, 0, 0, 0, 100}, {100}, 5, 2, 1)), d);
	ASSERT_NE(nullptr, g);
	EXPECT_EQ(0, g->ChooseHunterLevel(5));
	EXPECT_EQ(99, g->ChooseHunterLevel(500));
	EXPECT_EQ(20, g->ChooseHunterLevel(120));
}

TEST_F(LogicHunterTest, TheTutorialTapsTheSummingBalls)
{
	MiniGameLogicHunter* g = Start(std::vector<std::vector<int>>(100, Record({0, 0, 0, 0, 100}, {100}, 5, 4, 1)));
	ASSERT_NE(nullptr, g);
	for (int round = 0; round < 3; ++round)
	{
		ASSERT_TRUE(NewPuzzle(0));
		EXPECT_TRUE(RunState(MiniGame::MGS_TutoAnswer, 3000));
		EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
		EXPECT_EQ(g->m_target, g->m_collected);
		EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
	}
}

TEST_F(LogicHunterTest, TheSnowBoxTheIconsAndTheNumberLabelsAreLoadedAndDrawn)
{
	WriteMesh("data/minigames/numberhunter/snowbox.x");
	WriteSprite(MiniGameLogicHunter::m_Resource[18], MiniGameLogicHunter::m_Resource[19], 13, 20, 20);
	WriteBallFont(0xFFFF0000u);
	MiniGameLogicHunter* g = Start(std::vector<std::vector<int>>(100, Record({0, 0, 0, 0, 100}, {0, 100}, 5, 2, 1)));
	ASSERT_NE(nullptr, g);
	// the game font the labels are written in (the title keeps to its own)
	auto fonts = std::make_unique<FontManager>();
	// the snow box, node 36, shown under the viewport's centre, 50 pixels down
	irr::scene::ISceneNode* box = MiniGameKit::GetNode(36);
	ASSERT_NE(nullptr, box);
	EXPECT_EQ(g->m_snowbox, box);
	EXPECT_TRUE(box->isVisible());
	const irr::core::vector3df border =
		MiniGameKit::ScreenToWorld(g->m_viewportX + g->m_viewportW / 2, g->m_viewportY + 50 + g->m_viewportH / 2, 150.0f);
	EXPECT_NEAR(border.X, box->getPosition().X, 0.01f);
	EXPECT_NEAR(border.Y, box->getPosition().Y, 0.01f);
	// the balls-icon node under the scene's root
	ASSERT_NE(nullptr, g->m_ballsIcon);
	EXPECT_EQ(g->m_pSceneMgr->getRootSceneNode(), g->m_ballsIcon->getParent());
	EXPECT_EQ(0, g->m_ballsIcon->getID());

	ASSERT_TRUE(NewPuzzle(40));
	g->SetMiniGameState(MiniGame::MGS_Answer);
	ASSERT_EQ(5, g->m_field.Count());
	for (int frame = 0; frame < 20; ++frame)
	{
		Frame();
		for (const LogicBall& b : g->m_field.Balls())
		{
			ASSERT_NE(nullptr, b.label);
			EXPECT_EQ(b.node, b.label->getParent());
			EXPECT_TRUE(b.label->isVisible());
			const float ball = b.node->getAbsoluteTransformation().getScale().X;
			EXPECT_NEAR(ball * 0.6f, b.label->getAbsoluteTransformation().getScale().X, 1e-4f) << "frame " << frame;
		}
	}
	// settled: the ball at size x 1.3 x 4, the label at 0.6 of it
	for (const LogicBall& b : g->m_field.Balls())
		EXPECT_NEAR(b.sizeFactor * 5.2f * 0.6f, b.label->getAbsoluteTransformation().getScale().X, 1e-4f);

	// the digits draw with the balls; a tapped ball's label goes with it
	auto redPixels = [] {
		int count = 0;
		for (int sy = 0; sy < 480; sy += 2)
			for (int sx = 0; sx < 320; sx += 2)
			{
				unsigned char p[4] = {0, 0, 0, 0};
				irr::video::GL.glReadPixels(sx, sy, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
				count += p[0] > 200 && p[1] < 60 && p[2] < 60;
			}
		return count;
	};
	irr::video::IVideoDriver* driver = mDevice->getVideoDriver();
	driver->setOrientation3D(irr::video::EOO_QUARTER_TURN);  // the phone's turn
	driver->beginScene(true, true, irr::video::SColor(0xFF000000));
	g->RenderOnAnswer();
	const int red = redPixels();
	driver->endScene();
	EXPECT_GT(red, 0);
	const LogicBall tapped = g->m_field.Balls().front();
	Release(tapped.x, tapped.y);
	Frame();
	EXPECT_FALSE(tapped.label->isVisible());
	EXPECT_EQ(0u, tapped.label->getMaterialCount()) << "its glyphs are cleared";
	mFactory->DestroyMiniGame(mGame);
	mGame = nullptr;
}

TEST_F(LogicHunterTest, TheTutorialTakesTheTappedBallOnTheClicksFirstFrames)
{
	// A hand whose click runs ten sprite ticks, several frames.
	WriteSprite("data/2d/touch.bsprite", "data/2d/touch.png", 4, 20, 20, 3, 10);
	MiniGameLogicHunter* g = Start(std::vector<std::vector<int>>(100, Record({0, 0, 0, 0, 100}, {100}, 5, 4, 1)));
	ASSERT_NE(nullptr, g);
	LogicFlyingThings::frame = 0; // the program's first click
	ASSERT_TRUE(NewPuzzle(0));
	g->SetMiniGameState(MiniGame::MGS_TutoAnswer);
	// For each click: the update of the click on which its ball left the field.
	std::vector<int> leftOn;
	irr::scene::ISceneNode* clicked = nullptr;
	int updates = 0;
	for (int i = 0; i < 3000 && g->m_nAnswerResult == ANSWER_NONE; ++i)
	{
		LogicFlyingThings& f = g->m_field;
		const int step = f.m_tutoStep;
		if (step == 1 && f.m_toBeClicked >= 0)
			clicked = f.m_live[f.m_toBeClicked].node;
		const int collected = g->m_collected;
		Frame();
		if (step != 2 || !clicked)
			continue;
		++updates;
		if (!clicked->isVisible())
		{
			leftOn.push_back(updates);
			EXPECT_FALSE(g->m_pTutoCursor->IsActionFinished()) << "the click still runs";
			EXPECT_EQ(collected, g->m_collected) << "the number counts when the click ends";
			clicked = nullptr;
			updates = 0;
		}
	}
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
	EXPECT_EQ(g->m_target, g->m_collected);
	// the first click of the run waits two frames, the next takes its ball at once
	EXPECT_EQ((std::vector<int>{3, 1}), leftOn);
}
