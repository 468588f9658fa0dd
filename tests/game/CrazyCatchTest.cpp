// CrazyCatch on the demo's frogs, lotus leaf and insect sprite: the frogs' places, the
// insects' pace, taps on frogs (away, busy, snapping at nothing, eating), the score,
// three escapes ending the game, and snaps that end with the update hooks alone.
#include "DemoFolders.h"
#include "MiniGameStageFixture.h"

#include "MiniGame/MiniGameCrazyCatch.h"

namespace
{
	class CrazyCatchTest : public MiniGameStageFixture
	{
	protected:
		MiniGameCrazyCatch* Start()
		{
			EXPECT_TRUE(CopyDemoFolders(mDir, {"3d/scene_bamboo", "minigames/catchfly", "2d"}))
					<< "the demo data could not be made";
			Mount();
			MiniGameCrazyCatch* g = Create<MiniGameCrazyCatch>("CrazyCatch");
			if (g)
			{
				g->SetCrazyLife(3);
				g->m_nBonusScore = 0;
				EXPECT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
				EXPECT_TRUE(RunState(MiniGame::MGS_ShowPuzzle));
				g->SetMiniGameState(MiniGame::MGS_Answer);
			}
			return g;
		}
	};
}

TEST_F(CrazyCatchTest, FrogsStandOnTheirLeavesAndInsectsSpeedUpWithTheirNumber)
{
	MiniGameCrazyCatch* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(g->m_bSceneOk);
	const int points[3][2] = {{627, 430}, {227, 430}, {427, 420}};
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(points[i][0], (int)g->m_frogs[i].screenX);
		EXPECT_EQ(points[i][1], (int)g->m_frogs[i].screenY);
		ASSERT_NE(nullptr, g->m_lotus[i]);
		EXPECT_EQ(g->m_frogs[i].worldPos, g->m_lotus[i]->getPosition());
	}
	// The first insect comes in the first frame.
	Frame();
	ASSERT_EQ(1u, g->m_active.size());
	EXPECT_EQ(1, g->m_insectCount);
	const MiniGameCrazyCatch::Insect* first = g->m_active.front();
	EXPECT_GE(first->speedX, 0.15f - 1e-6f);
	EXPECT_LE(first->speedX, 0.225f + 1e-6f);
	EXPECT_GE(g->m_nextInsectDelay, 1.5f - 1e-6f);
	EXPECT_LE(g->m_nextInsectDelay, 2.5f + 1e-6f);
	// From the 50th on: 0.3..0.45 px/ms every 0.5..1.0 s.
	g->m_insectCount = 60;
	g->GenerateBug();
	const MiniGameCrazyCatch::Insect* late = g->m_active.back();
	EXPECT_GE(late->speedX, 0.3f - 1e-6f);
	EXPECT_LE(late->speedX, 0.45f + 1e-6f);
	EXPECT_GE(g->m_nextInsectDelay, 0.5f - 1e-6f);
	EXPECT_LE(g->m_nextInsectDelay, 1.0f + 1e-6f);
}

TEST_F(CrazyCatchTest, TapsOnFrogsSnapEatAndScore)
{
	MiniGameCrazyCatch* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(g->m_bSceneOk);
	for (int i = 0; i < 5; ++i)
		Frame();
	// Far from every frog: nothing.
	Release(427, 100);
	Frame();
	for (const MiniGameCrazyCatch::Frog& f : g->m_frogs)
		EXPECT_TRUE(f.ready);
	// On frog 2 with no insect over it: it snaps at nothing.
	for (MiniGameCrazyCatch::Insect* in : g->m_active)
		in->x = 0.0f;
	Release(427, 420);
	Frame();
	EXPECT_FALSE(g->m_frogs[2].ready);
	EXPECT_EQ(nullptr, g->m_frogs[2].target);
	// The snap ends by the update hook alone.
	for (int i = 0; i < 200 && !g->m_frogs[2].ready; ++i)
	{
		mInput->Update();
		Advance(33);
		g->UpdateOnAnswer();
	}
	EXPECT_TRUE(g->m_frogs[2].ready);

	// An insect about to be over frog 0 is eaten and scores 10.
	ASSERT_FALSE(g->m_active.empty());
	MiniGameCrazyCatch::Insect* in = g->m_active.front();
	in->x = 627.0f - in->speedX * MiniGameCrazyCatch::s_tongueTopTick;
	Release(627, 430);
	Frame();
	EXPECT_EQ(in, g->m_frogs[0].target);
	EXPECT_FALSE(g->m_frogs[0].ready);
	// A tap on the busy frog changes nothing.
	Release(627, 430);
	Frame();
	EXPECT_EQ(in, g->m_frogs[0].target);
	for (int i = 0; i < 200 && g->m_nBonusScore == 0; ++i)
		Frame();
	EXPECT_EQ(10, g->m_nBonusScore);
}

TEST_F(CrazyCatchTest, UpdatesAlonePlayUntilTheThirdEscape)
{
	MiniGameCrazyCatch* g = Start();
	ASSERT_NE(nullptr, g);
	int r = 0, frames = 0;
	for (; frames < 20000 && r == 0; ++frames)
	{
		Advance(33);
		r = g->UpdateOnAnswer();
	}
	EXPECT_EQ(1, r);
	EXPECT_EQ(3, g->m_missCount);
	EXPECT_EQ(0, g->m_nCrazyLife);
}
