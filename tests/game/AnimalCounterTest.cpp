// AnimalCounter: the animals and kinds per level, the asked kind and its count, the places
// of the animals, the ready press, the judge on the pad and the tutorial.
#include "MiniGameStageFixture.h"
#include "PadTyping.h"

#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameAnimalCounter.h"
#include "MiniGame/NumberPad2D.h"
#include "Utility/Math.h"

#include <algorithm>
#include <set>

namespace
{
	// Plays the animal counting game on a stage of generated sprites and meshes, and checks its
	// puzzles both by reading the game's own slot arrays and by touching the screen. Start writes
	// the files, mounts them and creates the game, so each test calls it first. The puzzle tests
	// call SetCurrentLevel and GeneratePuzzle directly over many rounds, because the draw is
	// random. The play tests go through NewPuzzle, then the ready button and the number pad,
	// moving the game on one Frame at a time.
	class AnimalCounterTest : public MiniGameStageFixture
	{
	protected:
		MiniGameAnimalCounter* Start()
		{
			WriteSprite("data/minigames/animalcounter/animal_counter.bsprite",
					"data/minigames/animalcounter/animal_counter.png", 12, 30, 40);
			WriteSprite("data/2d/ready_button.bsprite", "data/2d/ready_button.png", 2, 100, 36);
			WriteSprite("data/2d/calculator.bsprite", "data/2d/calculator.png", 12, 30, 20);
			WriteImage("data/3d/scene_forest_1/forest_foreground.png", 16, 16);
			for (int k = 0; k < MiniGameAnimalCounter::KINDS; ++k)
			{
				WriteMesh(MiniGameAnimalCounter::k_MESH_NAME[k], 3.0f, true);
				WriteMesh(MiniGameAnimalCounter::k_BUTTON_MESH_NAME[k], 2.0f);
			}
			Mount();
			return Create<MiniGameAnimalCounter>("AnimalCounter");
		}

		static std::set<int> ShownKinds(const MiniGameAnimalCounter& g)
		{
			// A negative slot is empty. The set drops repeats, so its size is the number of
			// different kinds on show.
			std::set<int> kinds;
			for (int k : g.m_slotKinds)
				if (k >= 0)
					kinds.insert(k);
			return kinds;
		}

		//! Answer frames until the study has ended and the pad is open; false if never.
		bool ThroughTheStudy(MiniGameAnimalCounter& g)
		{
			mGame->SetMiniGameState(MiniGame::MGS_Answer);
			// Thirty frames carry the timer past the first 750 ms, in which a ready tap is
			// ignored. A tap sent at once would be lost and the loop below would run out.
			for (int i = 0; i < 30; ++i)
				Frame();
			const irr::core::rect<int> r = g.GetAnswerList()->GetAnswerRect(0);
			Release(r.getCenter().X, r.getCenter().Y);
			// The cap of 100 frames keeps a pad that never opens from hanging the test; the return
			// value then reports it.
			for (int i = 0; i < 100 && g.m_pPad->GetScale() != 1.5f; ++i)
				Frame();
			return g.m_bStudyFinished && g.m_pPad->GetScale() == 1.5f;
		}
	};
}

TEST_F(AnimalCounterTest, AnimalsAndKindsFollowTheLevel)
{
	MiniGameAnimalCounter* g = Start();
	ASSERT_NE(nullptr, g);
	const struct
	{
		// Levels 4 and 5 stand on either side of a step: three animals become four, and the fewest
		// kinds rise from one to two.
		int level, animals, fewest, most;
	} rows[] = {{0, 3, 1, 3}, {4, 3, 1, 3}, {5, 4, 2, 3}, {12, 5, 2, 4}, {51, 7, 3, 5}, {86, 10, 5, 6}, {99, 10, 5, 6}};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.level);
		std::set<int> kindCounts;
		// Sixty rounds are enough for each allowed number of kinds to turn up. The sets must be
		// equal in the end, so level 12 has to show 2, 3 and 4 kinds and no other number.
		for (int round = 0; round < 60; ++round)
		{
			g->SetCurrentLevel(row.level);
			g->GeneratePuzzle();
			const int placed = (int)std::count_if(g->m_slotKinds, g->m_slotKinds + 10, [](int k) { return k >= 0; });
			EXPECT_EQ(row.animals, placed);
			const std::set<int> kinds = ShownKinds(*g);
			EXPECT_EQ((size_t)g->m_kinds, kinds.size());
			kindCounts.insert(g->m_kinds);
			const int asked = g->m_nRightAnswer;
			ASSERT_GE(asked, 0);
			ASSERT_LT(asked, 6);
			// The count may be 0, since the asked kind can be one that is not shown.
			EXPECT_EQ((int)std::count(g->m_slotKinds, g->m_slotKinds + 10, asked), g->m_rightCount);
			EXPECT_EQ(g->m_rightCount, g->m_pPad->GetCheckingNumber());
			if (g->m_kinds == 6)
				EXPECT_GT(g->m_rightCount, 0) << "six kinds shown: an absent kind is never asked";
		}
		std::set<int> all;
		for (int k = row.fewest; k <= row.most; ++k)
			all.insert(k);
		EXPECT_EQ(all, kindCounts);
	}
}

TEST_F(AnimalCounterTest, WithOneKindShownAboutHalfThePuzzlesAskForAnAbsentOne)
{
	MiniGameAnimalCounter* g = Start();
	ASSERT_NE(nullptr, g);
	int single = 0, absent = 0;
	for (int i = 0; i < 1500; ++i)
	{
		g->SetCurrentLevel(0);
		g->GeneratePuzzle();
		if (g->m_kinds != 1)
			continue;
		++single;
		absent += g->m_rightCount == 0;
	}
	// The ratio needs enough samples for its tolerance: with 200 of them the standard deviation is
	// about 0.035, so 0.1 is nearly three deviations.
	ASSERT_GT(single, 200);
	EXPECT_NEAR(0.5, (double)absent / single, 0.1);
}

TEST_F(AnimalCounterTest, EachAnimalStandsInItsOwnPlaceScaledByItsRow)
{
	MiniGameAnimalCounter* g = Start();
	ASSERT_NE(nullptr, g);
	const float scales[12] = {3.0f, 3.0f, 3.0f, 3.3f, 3.3f, 3.3f, 3.6f, 3.6f, 3.9f, 3.9f, 3.9f, 4.2f};
	for (int level : {0, 50, 99})
		for (int round = 0; round < 20; ++round)
		{
			g->SetCurrentLevel(level);
			g->GeneratePuzzle();
			std::set<irr::scene::ISceneNode*> nodes;
			std::set<int> places;
			int a = 0;
			for (int s = 0; s < 10; ++s)
			{
				irr::scene::ISceneNode* node = g->m_slotNodes[s];
				EXPECT_EQ(g->m_slotKinds[s] >= 0, node != nullptr) << s;
				if (!node)
					continue;
				// The chosen places are packed without gaps, so they are indexed by the filled
				// slots met so far and not by s: with slots 0 and 3 filled, slot 3 takes
				// m_chosenPlaces[1].
				const int place = g->m_chosenPlaces[a++];
				places.insert(place);
				nodes.insert(node);
				EXPECT_NEAR(scales[place], node->getScale().X, 1e-5f) << place;
				const irr::core::vector3df at =
						MiniGameKit::ScreenToWorld(g->m_places[place][0], g->m_places[place][1], 500.0f);
				EXPECT_NEAR(at.X, node->getPosition().X, 1e-3f);
				EXPECT_NEAR(at.Y, node->getPosition().Y, 1e-3f);
			}
			EXPECT_EQ((size_t)a, nodes.size()) << "no node stands twice";
			EXPECT_EQ((size_t)a, places.size());
		}
	// the first puzzle's places: X = 427, Y = 140 + 240
	EXPECT_EQ(427 - 180, g->m_places[0][0]);
	EXPECT_EQ(380 - 90, g->m_places[0][1]);
	EXPECT_EQ(427 + 180, g->m_places[11][0]);
	EXPECT_EQ(380 + 90, g->m_places[11][1]);
}

TEST_F(AnimalCounterTest, AReadyTapInTheFirst750MsIsIgnored)
{
	MiniGameAnimalCounter* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	mGame->SetMiniGameState(MiniGame::MGS_Answer);
	const irr::core::rect<int> r = g->GetAnswerList()->GetAnswerRect(0);
	EXPECT_GT(r.getWidth(), 100) << "the button at scale 1.5";
	int tapsIgnored = 0;
	// Stopping at 700 leaves room for one more frame: a tap sent just below 700 is handled by
	// about 733, still inside the 750 ms.
	while (g->m_timer < 700)
	{
		Release(r.getCenter().X, r.getCenter().Y);
		Frame();
		EXPECT_FALSE(g->m_bReady) << g->m_timer;
		++tapsIgnored;
	}
	EXPECT_GT(tapsIgnored, 10);
	while (g->m_timer < 760)
		Frame();
	Release(r.getCenter().X, r.getCenter().Y);
	Frame();
	EXPECT_TRUE(g->m_bReady);
	const int pressed = g->m_timer;
	EXPECT_FALSE(g->m_bStudyFinished);
	while (!g->m_bStudyFinished && g->m_timer < pressed + 1000)
		Frame();
	EXPECT_TRUE(g->m_bStudyFinished);
	// The study ends more than 500 ms after the press. The timer moves in whole frames, so up to
	// two frames of 33 ms may come on top.
	EXPECT_GT(g->m_timer - pressed, 500);
	EXPECT_LE(g->m_timer - pressed, 500 + 2 * 33);
}

TEST_F(AnimalCounterTest, PuzzlesAtLevels0_50_99AreJudgedByTheTypedCount)
{
	MiniGameAnimalCounter* g = Start();
	ASSERT_NE(nullptr, g);
	for (int level : {0, 50, 99})
		for (bool right : {true, false})
		{
			SCOPED_TRACE(level);
			ASSERT_TRUE(NewPuzzle(level));
			ASSERT_TRUE(ThroughTheStudy(*g));
			// The wrong answer is one more than the right one, so it stays a number that can be
			// typed even when the right count is 0.
			const int typed = right ? g->m_rightCount : g->m_rightCount + 1;
			EXPECT_EQ(1, TypeOnPad(Touch(), *g->m_pPad, typed, [this] { return Frame(); }));
			EXPECT_EQ(right ? ANSWER_RIGHT : ANSWER_WRONG, g->m_nAnswerResult);
			EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
			EXPECT_EQ(0.0f, g->m_pPad->GetScale()) << "the pad closes in the check";
		}
}

TEST_F(AnimalCounterTest, TheTutorialPressesReadyAndTypesTheCount)
{
	MiniGameAnimalCounter* g = Start();
	ASSERT_NE(nullptr, g);
	for (int round = 0; round < 3; ++round)
	{
		ASSERT_TRUE(NewPuzzle(round * 40));
		// No touch is sent here, so the ready press and the typed number can only come from the
		// tutorial itself.
		ASSERT_TRUE(RunState(MiniGame::MGS_TutoAnswer, 3000));
		EXPECT_TRUE(g->m_bReady);
		EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
		EXPECT_EQ(g->m_rightCount, g->m_pPad->GetShownNumber());
		ASSERT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
	}
}
