// NumberOrder, AnimalCounter, Cube and Triangles played in the whole game on the demo data:
// the tutorial hand answers right, then puzzles at levels 0, 50 and 99 are answered once
// right and once wrong by touches through the playing driver.
#include "MiniGamesPlayFixture.h"
#include "PadTyping.h"

#include "3D/NMContainerSceneNode.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameAnimalCounter.h"
#include "MiniGame/MiniGameCube.h"
#include "MiniGame/MiniGameNumberOrder.h"
#include "MiniGame/MiniGameTriangles.h"
#include "MiniGame/NumberPad2D.h"

#include <cmath>
#include <set>

namespace
{
	class MiniGamesCPlay : public MiniGamesPlay
	{
	protected:
		//! The keys that type the count, or a wrong count of as many digits.
		static std::vector<irr::core::position2d<int>> Keys(Numberpad2D& pad, int count, bool right)
		{
			const int typed = right ? count : (count % 10 == 9 ? count - 1 : count + 1);
			std::vector<irr::core::position2d<int>> keys;
			for (int key : PadKeys(typed))
				keys.push_back(pad.GetNumRect(key).getCenter());
			return keys;
		}

		//! Taps the ball showing value once no other ball covers its centre.
		void TapBall(MiniGameNumberOrder& g, int value)
		{
			for (int frame = 0; frame < 300; ++frame)
			{
				BallPropertyNode* target = g.m_balls.First();
				while (target && target->value != value)
					target = target->next;
				ASSERT_NE(nullptr, target);
				bool covered = false;
				for (BallPropertyNode* b = g.m_balls.First(); b; b = b->next)
					if (b != target)
					{
						const float dx = b->x - target->x, dy = b->y - target->y;
						covered = covered || std::sqrt(dx * dx + dy * dy) < b->radius + 20.0f;
					}
				if (!covered)
				{
					Tap(irr::core::position2d<int>((int)target->x, (int)target->y));
					return;
				}
				Frame();
			}
			ADD_FAILURE() << "ball " << value << " stays covered";
		}
	};
}

TEST_F(MiniGamesCPlay, NumberOrder)
{
	Play("NumberOrder",
		 [this](MiniGame* m, bool right) {
			 MiniGameNumberOrder* g = static_cast<MiniGameNumberOrder*>(m);
			 RunUntil([g]() { return g->m_phaseTime > 300; }, 100);
			 if (right)
				 for (int k = 1; k <= g->m_n && g->m_nAnswerResult == ANSWER_NONE; ++k)
					 TapBall(*g, k);
			 else
				 TapBall(*g, 2);
			 return std::vector<irr::core::position2d<int>>();
		 },
		 [](MiniGame* m) {
			 MiniGameNumberOrder* g = static_cast<MiniGameNumberOrder*>(m);
			 return g->m_bDataOk && g->m_bSpritesOk && g->m_pParticles && g->m_pBox && g->m_ballNodes[0][0]->sprite;
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

// On the real driver: the prompt's words stand on the bar at the bottom while a puzzle
// plays (painted in a state that draws no prompt numbers, all the white there is words).
TEST_F(MiniGamesCPlay, NumberOrderPromptShowsItsWords)
{
	RecordingMode mode;
	MiniGamePlaying playing;
	MiniGameNumberOrder* g = static_cast<MiniGameNumberOrder*>(PlayToAnswer(playing, mode, "NumberOrder", 10));
	ASSERT_NE(nullptr, g);
	g->m_curState = MiniGame::MGS_ShowPuzzle;
	const Shot shot = Shoot(playing);
	g->m_curState = MiniGame::MGS_Answer;
	int white = 0;
	for (int y = g->m_viewportH - 50; y < g->m_viewportH - 10; ++y)
		for (int x = 67; x <= 786; ++x)
			white += shot.White(x, y);
	EXPECT_GT(white, 200) << "no words on the prompt's bar";
}

TEST_F(MiniGamesCPlay, AnimalCounter)
{
	Play("AnimalCounter",
		 [this](MiniGame* m, bool right) {
			 MiniGameAnimalCounter* g = static_cast<MiniGameAnimalCounter*>(m);
			 RunUntil([g]() { return g->m_timer > 800; }, 300);
			 Tap(g->GetAnswerList()->GetAnswerRect(0).getCenter());
			 RunUntil([g]() { return g->m_bStudyFinished && g->m_pPad->GetScale() == 1.5f; }, 300);
			 return Keys(*g->m_pPad, g->m_rightCount, right);
		 },
		 [](MiniGame* m) {
			 MiniGameAnimalCounter* g = static_cast<MiniGameAnimalCounter*>(m);
			 return g->AnimalNode(5, 7) && g->QuestionNode(5) && g->m_sprite.GetSprite() && g->m_readyButton.GetSprite();
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(MiniGamesCPlay, Cube)
{
	Play("Cube",
		 [](MiniGame* m, bool right) {
			 MiniGameCube* g = static_cast<MiniGameCube*>(m);
			 return Keys(*g->m_pPad, g->m_answer, right);
		 },
		 [](MiniGame* m) {
			 MiniGameCube* g = static_cast<MiniGameCube*>(m);
			 // the blue and the yellow cube stand in the scene as nodes 0 and 1
			 return g->m_bDataOk && g->m_title.GetSprite() && g->m_pView->GetContainer()
				 && g->m_pSceneMgr->getSceneNodeFromId(1000) && g->m_pSceneMgr->getSceneNodeFromId(1001);
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}

TEST_F(MiniGamesCPlay, Triangles)
{
	Play("Triangles",
		 [](MiniGame* m, bool right) {
			 MiniGameTriangles* g = static_cast<MiniGameTriangles*>(m);
			 return Keys(*g->m_pPad, g->m_answer, right);
		 },
		 [](MiniGame* m) {
			 MiniGameTriangles* g = static_cast<MiniGameTriangles*>(m);
			 // every count 1..16 has its figure
			 std::set<int> counts;
			 for (const TriangleCollection& f : g->m_levels.m_levels)
				 counts.insert((int)f.m_triangles.size());
			 return g->m_bDataOk && g->m_counter.GetSprite() && counts.size() == 16 && *counts.begin() == 1
				 && *counts.rbegin() == 16;
		 });
	EXPECT_EQ(0, MiniGameFactory::GetSingleton().GetLiveCount());
}
