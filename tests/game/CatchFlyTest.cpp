// CatchFly on the demo's frogs, clips, lotus leaf, insect sprite and script: the layout,
// the frog's tongue joint following its clips, a shot that swallows and one that misses,
// the insects' flight, puzzles that are solvable and judged right for the right frog
// only, the tutorial, and data that cannot be used.
#include "DemoData.h"
#include "GameScripts.h"
#include "MiniGameStageFixture.h"

#include "3D/NMAspriteSceneNode.h"
#include "MiniGame/MiniGameCatchFly.h"


#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace
{
	using Frog = MiniGameCatchFly::Frog;

	//! The demo data, made once per test program by the data generator.
	fs::path DemoData()
	{
		static fs::path data;
		if (data.empty())
		{
			const fs::path app = fs::path(CORTEX_TEST_TMP) / "catchfly_demo";
			if (demodata::CopyTo(app / "data"))
				data = app / "data";
		}
		return data;
	}

	class CatchFlyTest : public MiniGameStageFixture
	{
	protected:
		void SetUp() override
		{
			MiniGameStageFixture::SetUp();
			if (HasFatalFailure())
				return;
			mScripts = std::make_unique<GameScripts>(*mRoot);
			const fs::path demo = DemoData();
			ASSERT_FALSE(demo.empty()) << "the demo data could not be made";
			for (const char* dir : {"3d/scene_bamboo", "minigames/catchfly"})
			{
				fs::create_directories(mDir / "data" / dir);
				fs::copy(demo / dir, mDir / "data" / dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
			}
			MiniGameCatchFly::b_sceneChange = false;
		}

		void TearDown() override
		{
			mScripts.reset();
			MiniGameStageFixture::TearDown();
		}

		MiniGameCatchFly* Start()
		{
			Mount();
			return Create<MiniGameCatchFly>("CatchFly");
		}

		//! The frog step of frames frames of 33 ms, as every state runs it.
		void FrogFrames(MiniGameCatchFly& g, int frames)
		{
			for (int i = 0; i < frames; ++i)
			{
				g.UpdateFrogs();
				Advance(33);
			}
		}

		//! The tongue joint's point in the frog's own units.
		static irr::core::vector3df Mouth(const Frog& f)
		{
			auto* mesh = static_cast<irr::scene::ISkinnedMesh*>(f.node->getMesh());
			return mesh->getAllJoints()[mesh->getJointNumber(MiniGameCatchFly::k_TongueJoint)]
				->GlobalAnimatedMatrix.getTranslation();
		}

		//! A release at (x, y) once the answer takes touches; the answer recorded.
		int TouchFrog(MiniGameCatchFly& g, float x, float y)
		{
			g.m_nAnswerResult = ANSWER_NONE;
			g.SetMiniGameState(MiniGame::MGS_Answer);
			while (GameHelper::m_stateLapse <= 209)
				if (Frame() != 0)
					return -2;
			Release((int)x, (int)y);
			for (int i = 0; i < 5; ++i)
				if (Frame() == 1)
					return g.m_nAnswerResult;
			return -3;
		}

		std::unique_ptr<GameScripts> mScripts;
	};
}

TEST_F(CatchFlyTest, FrogsSitOnTheirLeavesAndResizeMovesThemButNotTheIcons)
{
	MiniGameCatchFly* g = Start();
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(g->IsPlayable());
	const float points[3][2] = {{627, 430}, {227, 430}, {427, 420}};
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(points[i][0], g->m_frogs[i].screenX) << i;
		EXPECT_EQ(points[i][1], g->m_frogs[i].screenY) << i;
		ASSERT_NE(nullptr, g->m_lotus[i]);
		EXPECT_EQ(g->m_frogs[i].position, g->m_lotus[i]->getPosition());
		const irr::core::position2d<int> seen =
				mStage->WorldToScreen((int)g->m_frogs[i].position.X, (int)g->m_frogs[i].position.Y, 50.0f, g->m_pSceneMgr);
		EXPECT_NEAR(points[i][0], seen.X, 20) << i;
		EXPECT_NEAR(points[i][1], seen.Y, 20) << i;
	}
	const irr::core::vector3df icon = g->m_icons[0]->getPosition();
	g->SetViewport(0, 0, 427, 240);
	EXPECT_EQ(413, g->m_frogs[0].screenX);
	EXPECT_EQ(310, g->m_frogs[0].screenY);
	EXPECT_EQ(213, g->m_frogs[2].screenX);
	EXPECT_EQ(300, g->m_frogs[2].screenY);
	EXPECT_EQ(icon, g->m_icons[0]->getPosition());
}

TEST_F(CatchFlyTest, TheTongueJointFollowsTheFrogsClips)
{
	MiniGameCatchFly* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	Frog& f = g->m_frogs[2];
	f.Initialize();
	FrogFrames(*g, 3);
	const irr::core::vector3df rest = Mouth(f);
	EXPECT_NEAR(0.0f, rest.X, 0.01f);
	EXPECT_NEAR(-11.0f, rest.Z, 0.01f);
	EXPECT_NEAR(9.0f, rest.Y, 1.0f);
	// Facing the player, the frog turns left to look at the screen's right.
	struct Case { int clip; float minX, maxX; };
	for (const Case c : {Case{Frog::TURN_LEFT_60, 8.0f, 11.0f}, Case{Frog::TURN_LEFT_30, 4.0f, 7.0f},
			 Case{Frog::TURN_RIGHT_30, -7.0f, -4.0f}, Case{Frog::TURN_RIGHT_60, -11.0f, -8.0f}})
	{
		f.PlayClip(c.clip, false);
		FrogFrames(*g, 10);
		EXPECT_GT(Mouth(f).X, c.minX) << c.clip;
		EXPECT_LT(Mouth(f).X, c.maxX) << c.clip;
	}
	f.PlayClip(Frog::UP, false);
	FrogFrames(*g, 10);
	EXPECT_GT(Mouth(f).Y, rest.Y + 2.0f) << "looking up lifts the mouth";
	f.PlayClip(Frog::WAITING, true);
	FrogFrames(*g, 40);
	EXPECT_NEAR(0.0f, Mouth(f).X, 0.01f) << "waiting turns the frog back";
}

TEST_F(CatchFlyTest, AHitRidesTheTongueToTheMouthAndAMissFliesOn)
{
	MiniGameCatchFly* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	g->SetCurrentLevel(0);
	ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
	MiniGameCatchFly::Insect& prey = g->m_insects[g->m_order[0]];
	MiniGameCatchFly::Insect& other = g->m_insects[g->m_order[1]];
	ASSERT_TRUE(prey.active && other.active);
	prey.update(0.0f);
	Frog& f = g->m_frogs[0];
	prey.caught = true;
	f.mTargetInsect = &prey;
	f.StartEat();
	EXPECT_FALSE(f.idle);
	EXPECT_TRUE(f.mTongue->isVisible());
	const irr::core::vector3df start = prey.node->getPosition();
	EXPECT_EQ(start, f.catchStart);
	bool rode = false;
	for (int i = 0; i < 60 && !f.idle; ++i)
	{
		FrogFrames(*g, 1);
		if (!f.idle && f.mTongue->getFrameNr() > f.mTongue->getEndFrame() / 2.0f)
		{
			// on the way from where it was caught to the tongue's root
			const irr::core::vector3df mouth = f.mTongue->getAbsolutePosition();
			const irr::core::vector3df at = prey.node->getPosition();
			EXPECT_LT(at.getDistanceFrom(mouth), start.getDistanceFrom(mouth));
			rode = true;
		}
	}
	EXPECT_TRUE(rode);
	ASSERT_TRUE(f.idle);
	EXPECT_TRUE(f.tongueOut);
	EXPECT_FALSE(f.mTongue->isVisible());
	ASSERT_EQ(1, f.eatenCount);
	EXPECT_EQ(&prey, f.eaten[0]);
	EXPECT_FALSE(prey.active);
	EXPECT_TRUE(f.HasEaten(prey.mType));

	// A miss is aimed at like a hit but keeps flying.
	Frog& g1 = g->m_frogs[1];
	g1.mTargetInsect = &other;
	g1.StartEat();
	FrogFrames(*g, 60);
	EXPECT_TRUE(g1.idle);
	EXPECT_EQ(0, g1.eatenCount);
	EXPECT_TRUE(other.active);
	// and a shot left with nothing to aim at, sent at the insect already eaten, leaves it
	// with the frog that ate it
	g1.mTargetInsect = &prey;
	g1.StartEat();
	FrogFrames(*g, 60);
	EXPECT_EQ(0, g1.eatenCount);
	EXPECT_FALSE(g1.HasEaten(prey.mType));
}

TEST_F(CatchFlyTest, InsectsFlyInTheirRectangleAtTheLevelsSpeed)
{
	MiniGameCatchFly* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	MiniGameCatchFly::Insect& in = g->m_insects[3];
	g->m_levels.m_insectMoveSpeed = 1.5f;
	g->m_levels.m_config.speedRand = 0.0f;
	in.active = true;
	in.xMin = 200, in.xMax = 654, in.yMin = 120, in.yMax = 320;
	in.x = 300, in.y = 200;
	for (int i = 0; i < 20; ++i)
	{
		in.ChangeTarget();
		// the sum of the components, not the length, is the speed: diagonals are slower
		EXPECT_NEAR(1.5f, std::fabs(in.velocityX) + std::fabs(in.velocityY), 1e-5f);
		EXPECT_GE(in.targetX, 200);
		EXPECT_LE(in.targetY, 320);
	}
	// a target on the insect's own point keeps its course
	in.xMin = in.xMax = 300;
	in.yMin = in.yMax = 200;
	const float vx = in.velocityX, vy = in.velocityY;
	in.ChangeTarget();
	EXPECT_EQ(vx, in.velocityX);
	EXPECT_EQ(vy, in.velocityY);
	// outside its rectangle it turns back at once
	in.xMin = 200, in.xMax = 654, in.yMin = 120, in.yMax = 320;
	in.x = 100;
	in.update(0.033f);
	EXPECT_GE(in.targetX, 200);
	EXPECT_GT(in.velocityX, 0.0f);
	in.update(0.033f);
	EXPECT_EQ(in.rightAnimation, in.currentAnimation) << "flying right shows the right-facing animation";
}

TEST_F(CatchFlyTest, ARateOf08ForcesTheLastShotToHitFor81OfThe100Draws)
{
	MiniGameCatchFly* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	g->m_levels.m_config.lastCatchRate = 0.8f;
	// No insect to spread: the last shot hits only when the draw forces it.
	g->m_levels.m_insectCount = 0;
	g->m_levels.m_shotCount = 1;
	bool seen[100] = {}, forced[100] = {};
	int values = 0;
	for (unsigned seed = 1; values < 100 && seed < 100000; ++seed)
	{
		Math::Seed(seed);
		const int v = Math::Rand(0, 99);
		if (seen[v])
			continue;
		Math::Seed(seed);
		g->GenerateDiffArray();
		seen[v] = true;
		forced[v] = g->m_levels.m_shotHits[0];
		++values;
	}
	ASSERT_EQ(100, values);
	int count = 0;
	for (int v = 0; v < 100; ++v)
	{
		count += forced[v];
		EXPECT_EQ(v <= 80, forced[v]) << v;
	}
	EXPECT_EQ(81, count);
}

TEST_F(CatchFlyTest, PuzzlesAreSolvableAndOnlyTheFrogThatAteTheAskedInsectIsRight)
{
	MiniGameCatchFly* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	for (int level : {0, 50, 99})
		for (int round = 0; round < 2; ++round)
		{
			ASSERT_TRUE(NewPuzzle(level)) << level;
			const int n = g->m_levels.m_insectCount;
			EXPECT_EQ(level < 15 ? 2 : (level < 60 ? 3 : 5), n);
			EXPECT_GE(g->m_levels.m_shotCount, n);
			EXPECT_EQ(g->m_levels.m_shotCount, g->m_shotIndex);
			// every insect in play was swallowed by exactly one frog
			int eaten = 0;
			for (const Frog& f : g->m_frogs)
				eaten += f.eatenCount;
			EXPECT_EQ(n, eaten) << level;
			for (int i = 0; i < n; ++i)
			{
				const int kind = g->m_insects[g->m_order[i]].mType;
				int frogs = 0;
				for (const Frog& f : g->m_frogs)
					frogs += f.HasEaten(kind);
				EXPECT_EQ(1, frogs) << level << " kind " << kind;
			}
			const int right = g->RightFrog();
			ASSERT_GE(right, 0) << level;
			// a release away from every frog does nothing
			g->m_nAnswerResult = ANSWER_NONE;
			g->SetMiniGameState(MiniGame::MGS_Answer);
			for (int i = 0; i < 8; ++i)
				Frame();
			Release(427, 100);
			for (int i = 0; i < 3; ++i)
				EXPECT_EQ(0, Frame());
			for (int j = 0; j < 3; ++j)
				EXPECT_EQ(j == right ? ANSWER_RIGHT : ANSWER_WRONG,
						TouchFrog(*g, g->m_frogs[j].screenX, g->m_frogs[j].screenY - 30))
						<< level << " frog " << j << " right " << right;
			// after a wrong touch the right frog shows the asked insect coming out
			EXPECT_EQ(right, g->m_selectedFrog);
			EXPECT_TRUE(RunState(MiniGame::MGS_CheckAnswer));
			int shown = 0;
			for (const MiniGameCatchFly::Insect& in : g->m_insects)
				shown += in.active && in.mType == g->m_askedKind;
			EXPECT_EQ(1, shown);
		}
}

TEST_F(CatchFlyTest, TheTutorialHandTouchesTheRightFrog)
{
	MiniGameCatchFly* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	ASSERT_TRUE(NewPuzzle(0));
	const int right = g->RightFrog();
	ASSERT_GE(right, 0);
	ASSERT_TRUE(RunState(MiniGame::MGS_TutoAnswer));
	EXPECT_EQ(ANSWER_RIGHT, g->m_nAnswerResult);
	EXPECT_EQ(ANSWER_SPEED_NORMAL, g->m_nAnswerSpeed);
	EXPECT_EQ(right, g->m_selectedFrog);
	EXPECT_EQ(&g->m_frogs[right], g->chooseFrog);
}

TEST_F(CatchFlyTest, TwoLoadsUseTheTwoFrogScenesInTurn)
{
	const int firstId = MiniGameCatchFly::s_3dObjectStartNodeId;
	MiniGameCatchFly* g = Start();
	ASSERT_TRUE(g && g->IsPlayable());
	EXPECT_TRUE(MiniGameCatchFly::b_sceneChange);
	// five insects, three leaves and five icons take ids of their own
	EXPECT_EQ(firstId + 13, MiniGameCatchFly::s_3dObjectStartNodeId);
	irr::scene::IAnimatedMesh* first = g->m_frogs[0].node->getMesh();
	mFactory->DestroyMiniGame(mGame);
	g = Create<MiniGameCatchFly>("CatchFly");
	ASSERT_TRUE(g && g->IsPlayable());
	EXPECT_FALSE(MiniGameCatchFly::b_sceneChange);
	EXPECT_NE(first, g->m_frogs[0].node->getMesh()) << "the second scene's frogs have meshes of their own";
	ASSERT_TRUE(NewPuzzle(50));
	EXPECT_GE(g->RightFrog(), 0);
}

namespace
{
	class CatchFlyMissingTest : public CatchFlyTest, public testing::WithParamInterface<const char*>
	{
	};
}

TEST_P(CatchFlyMissingTest, EveryStateEndsAtOnce)
{
	fs::remove(mDir / GetParam());
	if (std::string(GetParam()).find("testfrog") != std::string::npos)
		fs::remove(mDir / "data/3d/scene_bamboo/testfrog2.irr");
	MiniGameCatchFly* g = Start();
	ASSERT_NE(nullptr, g);
	EXPECT_FALSE(g->IsPlayable());
	ExpectEveryStateEndsAtOnce();
	EXPECT_EQ(ANSWER_NONE, g->m_nAnswerResult);
}

INSTANTIATE_TEST_SUITE_P(Files, CatchFlyMissingTest,
		testing::Values("data/minigames/catchfly/catchfly_config.lua", "data/3d/scene_bamboo/testfrog.irr",
				"data/minigames/catchfly/bugs.bsprite"));
