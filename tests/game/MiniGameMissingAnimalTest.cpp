// MissingAnimal: animals and buttons per level, the light's size and track, the judge by
// touch, touches during the fade-in, and the tutorial.
#include "MiniGameStageFixture.h"

#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameMissingAnimal.h"

#include <set>

namespace
{
	class MissingAnimalTest : public MiniGameStageFixture
	{
	protected:
		MiniGameMissingAnimal* Start()
		{
			WriteSprite("data/minigames/missinganimal/missinganimal.bsprite",
					"data/minigames/missinganimal/missinganimal.png", 1, 120, 60);
			// The forest stage draws its foreground picture over the scene.
			WriteImage("data/3d/scene_forest_1/forest_foreground.png", 16, 16);
			// All six animals and all six buttons get a mesh, since a puzzle may draw any of the
			// kinds.
			for (int k = 0; k < 6; ++k)
			{
				WriteMesh(MiniGameMissingAnimal::k_ANIMAL_MESH_NAME[k], 3.0f, true);
				WriteMesh(MiniGameMissingAnimal::k_BUTTON_MESH_NAME[k], 4.0f);
			}
			Mount();
			return Create<MiniGameMissingAnimal>("MissingAnimal");
		}
	};
}

TEST_F(MissingAnimalTest, AnimalsButtonsAndLightPerLevel)
{
	MiniGameMissingAnimal* g = Start();
	ASSERT_NE(nullptr, g);
	// The number of animals does not rise steadily: it is five at level 50, four at 79 and five
	// again at 80. The radius does shrink all the way, from 120 to 57.
	const struct
	{
		int level, animals, buttons, radius;
	} rows[] = {{0, 1, 2, 120}, {5, 1, 2, 114}, {15, 3, 3, 112}, {50, 5, 3, 96}, {79, 4, 3, 70}, {80, 5, 3, 69},
		{99, 5, 3, 57}};
	for (const auto& row : rows)
		for (int round = 0; round < 20; ++round)
		{
			SCOPED_TRACE(row.level);
			g->SetCurrentLevel(row.level);
			g->GeneratePuzzle();
			EXPECT_EQ(row.animals, g->m_animals);
			EXPECT_EQ(row.buttons, g->m_nAnswerCount);
			EXPECT_EQ(row.buttons, g->GetAnswerList()->GetAnswerCount());
			EXPECT_EQ(row.radius, g->m_radius);
			const std::set<int> shown(g->m_shown, g->m_shown + g->m_animals);
			// A set drops duplicates, so equal sizes prove that no animal is shown twice; the next
			// check does the same for the places they stand on.
			EXPECT_EQ((size_t)g->m_animals, shown.size());
			EXPECT_EQ((size_t)g->m_animals, std::set<int>(g->m_spots, g->m_spots + g->m_animals).size());
			std::set<int> buttons;
			for (int i = 0; i < g->m_nAnswerCount; ++i)
			{
				buttons.insert(g->m_answerKinds[i]);
				// Each wrong button carries an animal that is on the scene, and the right one
				// carries an animal that is not. With five of the six kinds shown, the right
				// button can only be the sixth.
				EXPECT_EQ(i != g->m_nRightAnswer, shown.count(g->m_answerKinds[i]) == 1) << i;
			}
			EXPECT_EQ((size_t)g->m_nAnswerCount, buttons.size());
			// The shown animals stand, the others are hidden.
			for (int k = 0; k < 6; ++k)
				EXPECT_EQ(shown.count(k) == 1, MiniGameKit::GetNode(k)->isVisible()) << k;
		}
}

TEST_F(MissingAnimalTest, TheOnlyRightButtonIsTheMissingAnimal)
{
	MiniGameMissingAnimal* g = Start();
	ASSERT_NE(nullptr, g);
	for (int level : {0, 50, 99})
		for (int pick = 0; pick < 3; ++pick)
		{
			SCOPED_TRACE(level);
			ASSERT_TRUE(NewPuzzle(level));
			// The number of buttons is known only once the puzzle is made. Level 0 has two, so
			// pick 2 is passed over there.
			if (pick >= g->m_nAnswerCount)
				continue;
			const irr::core::rect<int> r = g->GetAnswerList()->GetAnswerRect(pick);
			EXPECT_GT(r.getWidth(), 0);
			EXPECT_EQ(pick == g->m_nRightAnswer ? ANSWER_RIGHT : ANSWER_WRONG,
					AnswerWithTouch(r.getCenter().X, r.getCenter().Y));
			EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
			// These levels start with radii of 120, 96 and 57, so a value above 400 can only come
			// from growth during the check phase.
			EXPECT_GT(g->m_radius, 80 * 5) << "the light opens over the scene";
		}
}

TEST_F(MissingAnimalTest, ATouchDuringTheFadeInDoesNotAnswer)
{
	MiniGameMissingAnimal* g = Start();
	ASSERT_NE(nullptr, g);
	g->SetCurrentLevel(0);
	// Only the creating state is run here, not NewPuzzle, so that the touch can fall before the
	// puzzle has been shown.
	ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
	const irr::core::rect<int> r = g->GetAnswerList()->GetAnswerRect(g->m_nRightAnswer);
	// The touch lands on the right button, so if it were kept until the answer state, the result
	// would become ANSWER_RIGHT and the last check would fail.
	Release(r.getCenter().X, r.getCenter().Y);
	ASSERT_TRUE(RunState(MiniGame::MGS_ShowPuzzle));
	mGame->SetMiniGameState(MiniGame::MGS_Answer);
	for (int i = 0; i < 5; ++i)
		EXPECT_EQ(0, Frame());
	EXPECT_EQ(ANSWER_NONE, g->m_nAnswerResult);
}

TEST_F(MissingAnimalTest, TheLightStaysPutWhileItHasNoSizeAndFollowsItsTrackAfter)
{
	MiniGameMissingAnimal* g = Start();
	ASSERT_NE(nullptr, g);
	g->SetCurrentLevel(0);
	g->GeneratePuzzle();
	g->m_radius = 0;
	// Arbitrary marks, off the track's ends, that show whether UpdateZCircle moved the light.
	g->m_circleX = 11.0f;
	g->m_circleY = 22.0f;
	g->UpdateZCircle();
	EXPECT_EQ(11.0f, g->m_circleX);
	EXPECT_EQ(22.0f, g->m_circleY);

	// Radius 120: the track is the border itself, starting a quarter period in.
	g->m_radius = 120;
	// The track depends on the radius, so it is built again after the radius changes and before
	// the light is moved along it.
	g->SetZCircle();
	g->m_timer = 0;
	g->UpdateZCircle();
	EXPECT_EQ(g->m_track[16][0], g->m_circleX);
	EXPECT_EQ(g->m_track[16][1], g->m_circleY);
	// Sixteen points make a quarter period, so a full round has 64. Point 32 is half a round from
	// point 0, at the opposite side: x = 654 against 200.
	EXPECT_EQ(200.0f, g->m_track[0][0]);
	EXPECT_EQ(854.0f - 200.0f, g->m_track[32][0]);
}

TEST_F(MissingAnimalTest, TheTutorialTouchesTheMissingAnimal)
{
	MiniGameMissingAnimal* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(NewPuzzle(0));
	ASSERT_TRUE(RunState(MiniGame::MGS_TutoAnswer));
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
	// The button is compared too, so the tutorial must have given its answer through the right
	// button and not just ended with a right result.
	EXPECT_EQ(g->m_nRightAnswer, g->m_nGivenAnswer);
}
