// The stage manager on the real driver with stage data written the way the demo data
// generator writes it: every stage loads and draws, the menu background at given times,
// minigame nodes and their ids, and the particle effect pool on the particle templates.
#include "GLESFixture.h"
#include "CoachFiles.h"

#include "3D/CoachManager.h"
#include "3D/MirrorNode.h"
#include "3D/NMCOpenGLMaterialRenderer.h"
#include "3D/NMStageManager.h"
#include "3D/ParticleFXManager.h"
#include "3D/StageSceneWriter.h"
#include "Common/ASpriteManager.h"
#include "Common/Graphics.h"
#include "Root.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <string>
#include <vector>

using namespace irr;
using namespace irr::scene;

namespace
{

class NMStage : public GLESFixture
{
protected:
	void SetUp() override
	{
		GLESFixture::SetUp();
		if (HasFatalFailure())
			return;
		// one folder per process: test processes may run side by side
		base = (std::filesystem::path(CORTEX_TEST_TMP) / ("stage_" + std::to_string(getpid()))).string();
		root = new Root(device);
		root->m_pDriver = driver;
		std::filesystem::remove_all(base);
		int files = 0;
		std::string error;
		ASSERT_TRUE(WriteStageData(device, base + "/data", files, error)) << error;
		io::IFileSystem* fs = device->getFileSystem();
		oldDir = fs->getWorkingDirectory();
		fs->changeWorkingDirectoryTo(base.c_str());
		InitVideoDriver(driver);
		root->m_pGraphics = new Graphics();
		sprites = new ASpriteManager();
		clock = new UniqueTimer();
		UniqueTimer::SetGameClock(clock);
		stage = new NMStageManager();
		minigame = device->getSceneManager()->createNewSceneManager(false);
		minigame->addCameraSceneNode(0, core::vector3df(0, 0, -300), core::vector3df(0, 0, 0), 100);
		stage->SetMiniGameSceneMgr(minigame);
	}

	void TearDown() override
	{
		if (root)
		{
			delete stage;
			if (minigame)
				minigame->drop();
			UniqueTimer::SetGameClock(nullptr);
			delete clock;
			delete sprites;
			delete root->m_pGraphics;
			device->getFileSystem()->changeWorkingDirectoryTo(oldDir);
			delete root;
			std::error_code ec;
			std::filesystem::remove_all(base, ec);
		}
		GLESFixture::TearDown();
	}

	void Load(NM_STAGE_ID id)
	{
		stage->SetCurrentStageID(id);
		stage->InitializeCurrentStage();
	}

	ISceneManager* Background() { return stage->GetSceneManager(SCENE_INDEX_BACKGROUND); }
	ISceneManager* Foreground() { return stage->GetSceneManager(SCENE_INDEX_FOREGROUND); }

	Root* root = nullptr;
	UniqueTimer* clock = nullptr;
	ASpriteManager* sprites = nullptr;
	NMStageManager* stage = nullptr;
	ISceneManager* minigame = nullptr;
	io::path oldDir;
	std::string base;
};

u32 WhiteAlpha(u32 a)
{
	return (a << 24) | 0x00FFFFFF;
}

} // namespace

TEST_F(NMStage, EveryStageLoadsFromTheGeneratedScenesAndSetsItsStyle)
{
	for (int id = STAGE_NONE; id < STAGE_ID_MAX; ++id)
	{
		SCOPED_TRACE(id);
		Load((NM_STAGE_ID)id);
		EXPECT_TRUE(stage->IsCurrentStageInitialized());
		EXPECT_EQ(k_MapScene2Style[id], stage->GetInterfaceStyle());
		const u32 nodes = Background()->getRootSceneNode()->getChildren().size();
		// the stage camera, and for real stages the scene's nodes
		if (id >= STAGE_BAMBOO)
			EXPECT_GT(nodes, 1u);
		else
			EXPECT_EQ(1u, nodes);

		switch (id)
		{
		case STAGE_BAMBOO:
		case STAGE_LOTUS:
			for (int s = 100; s <= 103; ++s)
				EXPECT_NE(nullptr, Background()->getSceneNodeFromId(s)) << s;
			break;
		case STAGE_FOREST_DAYLIGHT:
		case STAGE_FOREST:
			for (int s = 200; s <= 209; ++s)
				EXPECT_EQ(ESNT_BILLBOARD, Background()->getSceneNodeFromId(s)->getType()) << s;
			ASSERT_NE(nullptr, Foreground()->getSceneNodeFromName("MovingGlow"));
			EXPECT_NE(nullptr, static_cast<IParticleSystemSceneNode*>(
					Foreground()->getSceneNodeFromName("MovingGlow"))->getEmitter());
			break;
		case STAGE_SNOW:
			ASSERT_NE(nullptr, minigame->getSceneNodeFromName("particle"));
			EXPECT_EQ(NM_EMT_VERTEX_ALPHA_TRANS, (int)minigame->getSceneNodeFromName("particle")->getMaterial(0).MaterialType);
			EXPECT_NE(nullptr, minigame->getSceneNodeFromName("particle_2"));
			break;
		case STAGE_MUSIC:
			for (const char* name : { "music01", "music02" })
			{
				ISceneNode* n = Background()->getSceneNodeFromName(name);
				ASSERT_NE(nullptr, n) << name;
				EXPECT_EQ(1u, n->getAnimators().size());
				EXPECT_EQ(NM_EMT_VERTEX_ALPHA_TRANS_2LAYERS, (int)n->getMaterial(0).MaterialType);
			}
			break;
		case STAGE_UNIVERSE:
			for (int s = 101; s <= 110; ++s)
				EXPECT_EQ(NM_EMT_VERTEX_ALPHA_TRANS, (int)Background()->getSceneNodeFromId(s)->getMaterial(0).MaterialType);
			break;
		default:
			break;
		}

		// a few frames of stage animation and drawing
		for (int f = 0; f < 3; ++f)
		{
			stage->Update();
			driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
			stage->RenderStageBackGround();
			stage->RenderStageForeGround();
			driver->endScene();
		}
		if (id == STAGE_BAMBOO)
			EXPECT_EQ(ESNT_EMPTY, Background()->getSceneNodeFromId(100)->getParent()->getType());
		if (id == STAGE_FOREST || id == STAGE_UNIVERSE)
		{
			// blink phases start 25.5 apart; three updates later billboard 5 is at
			// 127 + 2 * 2 (its colour set from 131 on the third), star 1 fades from 254
			video::SColor top, bottom;
			if (id == STAGE_FOREST)
			{
				static_cast<IBillboardSceneNode*>(Background()->getSceneNodeFromId(205))->getColor(top, bottom);
				EXPECT_EQ(WhiteAlpha(254 - 131), top.color);
				static_cast<IBillboardSceneNode*>(Background()->getSceneNodeFromId(200))->getColor(top, bottom);
				EXPECT_EQ(WhiteAlpha(254 - 4), top.color);
			}
			else
			{
				static_cast<IBillboardSceneNode*>(Background()->getSceneNodeFromId(101))->getColor(top, bottom);
				EXPECT_EQ(0xFFu, top.getRed());
				EXPECT_GE(top.getAlpha(), 254u - 140u);
			}
		}

		// loading twice loads once; the stage cannot change while loaded
		stage->InitializeCurrentStage();
		stage->SetCurrentStageID((NM_STAGE_ID)id);
		stage->ReleaseCurrentStage();
		EXPECT_FALSE(stage->IsCurrentStageInitialized());
		EXPECT_EQ(STAGE_NONE, stage->GetCurrentStageID());
		EXPECT_EQ(1u, Background()->getRootSceneNode()->getChildren().size());
		minigame->getRootSceneNode()->removeAll();
		minigame->addCameraSceneNode(0, core::vector3df(0, 0, -300), core::vector3df(0, 0, 0), 100);
	}
	// releasing without a loaded stage changes nothing
	stage->SetCurrentStageID(STAGE_ROSE);
	stage->ReleaseCurrentStage();
	EXPECT_EQ(STAGE_ROSE, stage->GetCurrentStageID());
}

TEST_F(NMStage, ChangingTheStageWhileLoadedStops)
{
	Load(STAGE_BLUE);
	EXPECT_DEATH(stage->SetCurrentStageID(STAGE_ROSE), "Assertion failed: 0");
	EXPECT_DEATH(stage->SetCurrentStageID((NM_STAGE_ID)20), "nStageID < STAGE_ID_MAX");
	EXPECT_STREQ("data/3d/common/321go_blue.x", stage->get321goRes());
}

TEST_F(NMStage, MenuBackgroundSweepsOverFortySeconds)
{
	struct Case
	{
		unsigned int t;
		float scaleX, lineScale, line1, line2;
	};
	const Case cases[] = {
		{ 0, 2.8125f, 1.5f, 225.0f, 825.0f },
		{ 40000, 2.8125f, 1.5f, 225.0f, 825.0f },
		{ 20000, 3.8125f, 1.0f, 150.0f, 550.0f },
		{ 10000, 3.3125f, 1.25f, 187.5f, 687.5f },
		{ 30000, 3.3125f, 1.25f, 187.5f, 687.5f },
	};
	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.t);
		stage->RenderAnimBackGroundAt(c.t);
		EXPECT_FLOAT_EQ(c.scaleX, stage->m_fAnimBgScaleX);
		EXPECT_FLOAT_EQ(c.lineScale, stage->m_fAnimLineScale);
		EXPECT_FLOAT_EQ(c.line1, stage->m_fAnimLineX[0]);
		EXPECT_FLOAT_EQ(c.line2, stage->m_fAnimLineX[1]);
	}
	stage->RenderAnimBackGround();
	driver->endScene();
}

TEST_F(NMStage, MenuBackgroundLinesAreFaintGlowsThatFadeAtTheirEnds)
{
	driver->setOrientation3D(video::EOO_QUARTER_TURN);
	const auto design = [](int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); };
	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	Root::GetSingleton().m_pGraphics->Start2DRender();
	// At 20 s both lines stand at scale 1: 256 across from x 150 and 550, 12 high from y 170
	// and 250.
	stage->RenderAnimBackGroundAt(20000);
	Root::GetSingleton().m_pGraphics->End2DRender();
	const Rgba ground = design(427, 60);
	struct Case
	{
		int left, y;
	};
	for (const Case& c : { Case{ 150, 170 }, Case{ 550, 250 } })
	{
		SCOPED_TRACE(c.left);
		const Rgba middle = design(c.left + 128, c.y + 6), end = design(c.left + 1, c.y + 6),
				   edge = design(c.left + 128, c.y);
		// Lighter and bluer than the ground at its middle, yet faint: no channel more than 48
		// above it; at its ends and its top edge no more than a trace.
		EXPECT_GT(middle.b, ground.b);
		EXPECT_GT(middle.g, ground.g);
		for (int d : { middle.r - ground.r, middle.g - ground.g, middle.b - ground.b })
			EXPECT_LE(d, 48) << middle << " on " << ground;
		for (const Rgba& faint : { end, edge })
			for (int d : { faint.r - ground.r, faint.g - ground.g, faint.b - ground.b })
				EXPECT_LE(std::abs(d), 4) << faint << " on " << ground;
	}
	driver->endScene();
}

TEST_F(NMStage, MinigameNodesCarryTheCallersIdPlusAThousand)
{
	EXPECT_DEATH(stage->AddMinigameMeshNode("data/3d/common/321go_red.x", 5, SCENE_INDEX_MINIGAME, true),
			"m_nCurrentStageID > STAGE_NONE");
	Load(STAGE_AFRICA);
	ISceneNode* node = stage->AddMinigameMeshNode("data/3d/common/321go_red.x", 5, SCENE_INDEX_MINIGAME, true);
	ASSERT_NE(nullptr, node);
	EXPECT_EQ(1005, node->getID());
	EXPECT_EQ(node, stage->GetMinigameNodeByID(5, SCENE_INDEX_MINIGAME));
	EXPECT_EQ(node, minigame->getSceneNodeFromId(1005));
	EXPECT_EQ(NM_EMT_VERTEX_ALPHA_TRANS, (int)node->getMaterial(0).MaterialType);
	EXPECT_FALSE(node->getMaterial(0).Lighting);
	ASSERT_EQ(ESNT_ANIMATED_MESH, node->getType());
	// the countdown mesh plays four seconds at 4800 ticks a second
	EXPECT_NEAR(19200.0, static_cast<IAnimatedMeshSceneNode*>(node)->getEndFrame(), 1.0);
	EXPECT_EQ(ESNT_MESH, stage->AddMinigameMeshNode("data/3d/common/321go_red.x", 6, SCENE_INDEX_MINIGAME,
			false)->getType());
	EXPECT_EQ(nullptr, stage->AddMinigameMeshNode("data/3d/common/none.x", 7, SCENE_INDEX_MINIGAME, false));
	EXPECT_EQ(nullptr, stage->GetMinigameNodeByID(5, (NM_STAGE_SCENE_MANAGER_INDEX)-1));

	// a second node of the same id, or any in the background, stops the program
	EXPECT_DEATH(stage->AddMinigameMeshNode("data/3d/common/321go_red.x", 5, SCENE_INDEX_MINIGAME, true),
			"Assertion failed: 0");
	EXPECT_DEATH(stage->AddMinigameMeshNode("data/3d/common/321go_red.x", 8, SCENE_INDEX_BACKGROUND, true),
			"Assertion failed: 0");
	EXPECT_DEATH(stage->GetMinigameNodeByID(5, (NM_STAGE_SCENE_MANAGER_INDEX)3), "nSceneManagerID < SCENE_INDEX_MAX");

	MirrorNode* mirror = stage->AddMinigameMirrorNode(9, SCENE_INDEX_FOREGROUND);
	ASSERT_NE(nullptr, mirror);
	EXPECT_EQ(1009, mirror->getID());
	EXPECT_EQ(Foreground()->getRootSceneNode(), mirror->getParent());
	EXPECT_DEATH(stage->AddMinigameMirrorNode(9, SCENE_INDEX_FOREGROUND), "Assertion failed: 0");
}

TEST_F(NMStage, ScreenAndWorldCoordinates)
{
	ICameraSceneNode* camera = minigame->getActiveCamera();
	ASSERT_NE(nullptr, camera);
	// the point on the camera's axis maps to the centre of the logical screen and back
	const core::position2d<int> p = stage->WorldToScreen(0, 0, 0.0f, nullptr);
	const core::vector3df back = stage->ScreenToWorldAtCamZ(p.X, p.Y, 0.0f, nullptr);
	EXPECT_NEAR(0.0f, back.X, 2.0f);
	EXPECT_NEAR(0.0f, back.Y, 2.0f);
	EXPECT_FLOAT_EQ(0.0f, back.Z);
}

TEST_F(NMStage, ParticlePoolRefusesTheTwoHundredAndFirstEffect)
{
	ParticleFXManager fx;
	fx.Initialize(nullptr); // the stage's minigame scene manager
	ISceneNode* spark = minigame->getSceneNodeFromId(TRACE_TEMPLATE_SPARK);
	ASSERT_NE(nullptr, spark);
	EXPECT_FALSE(spark->isVisible());

	tagParticleParam p = {};
	p.fWidth = p.fHeight = 4;
	p.scaleX = p.scaleY = p.scaleZ = 1;
	p.dirX = -500;
	p.nLife = 3;
	p.nEmitTime = 0;
	p.nMaxParticlesPerSecond = 10;
	p.nMinParticlesPerSecond = 5;
	for (int i = 0; i < ParticleFXManager::MAX_PARTICLE_FX; ++i)
		ASSERT_TRUE(fx.EmitParticle(TRACE_TEMPLATE_SPARK, p)) << i;
	EXPECT_FALSE(fx.EmitParticle(TRACE_TEMPLATE_SPARK, p));

	IParticleSystemSceneNode* first = fx.GetSlotNode(0);
	EXPECT_TRUE(first->isVisible());
	EXPECT_EQ(1, first->getReferenceCount());
	EXPECT_EQ(minigame->getRootSceneNode(), first->getParent());
	EXPECT_EQ(NM_EMT_VERTEX_ALPHA_TRANS, (int)first->getMaterial(0).MaterialType);

	// life 3: still there after three updates, gone on the fourth; emission time 0 stops
	// the emitter on the first
	for (int u = 1; u <= 3; ++u)
	{
		fx.Update();
		EXPECT_TRUE(fx.IsSlotActive(0)) << u;
	}
	EXPECT_EQ(0u, fx.GetSlotNode(0)->getEmitter()->getMaxParticlesPerSecond());
	fx.Update();
	EXPECT_FALSE(fx.IsSlotActive(0));
	EXPECT_EQ(nullptr, fx.GetSlotNode(0));
	EXPECT_FALSE(fx.IsSlotActive(199));

	// the freed lowest slot is taken first
	p.nLife = 0;
	ASSERT_TRUE(fx.EmitParticle(TRACE_TEMPLATE_STAR, p));
	EXPECT_TRUE(fx.IsSlotActive(0));
	fx.Update();
	EXPECT_FALSE(fx.IsSlotActive(0)); // life 0: removed by the first update
	// an id that names no template starts nothing
	EXPECT_FALSE(fx.EmitParticle(4242, p));
	fx.Clean();
	fx.Clean();
}

TEST_F(NMStage, TheCoachMakesRoomWhileAStageIsLoaded)
{
	device->getSceneManager()->addCameraSceneNode(0, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
	ASSERT_TRUE(MountCoachFiles(device));
	CoachManager coach;
	coach.m_nDefaultCoachID = 3;
	coach.Init();
	coach.SetCoachEnable(true, 3);
	coach.SetCoachPositon(core::vector3df(1, 2, 3), 3);
	Load(STAGE_FOREST_DAYLIGHT);
	EXPECT_EQ(nullptr, coach.m_pCoachNode[3]);
	stage->ReleaseCurrentStage();
	ASSERT_NE(nullptr, coach.m_pCoachNode[3]);
	EXPECT_EQ(core::vector3df(47, -129, 190), coach.m_pCoachNode[3]->getPosition());
	EXPECT_TRUE(coach.m_pCoachNode[3]->isVisible());
	for (int a = 0; a < COACH_ANIM_MAX; ++a)
		EXPECT_NE(nullptr, coach.m_pppCoachAnim[3][a]);
}

TEST_F(NMStage, PicturesCoverTheScreenAndDecorationsKeepBesideTheBoards)
{
	// As on the phone: the landscape design space on the portrait surface, the stage's
	// cameras made for it.
	driver->setOrientation3D(video::EOO_QUARTER_TURN);
	stage->InitStageCamera();
	const auto design = [](int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); };
	const Rgba black(0, 0, 0, 255);
	// The stages of the board minigames and the other stages of plain decorations.
	for (NM_STAGE_ID id : { STAGE_VIOLET, STAGE_ROSE, STAGE_MAPLE, STAGE_NUMBER_HUNTER, STAGE_BLUE, STAGE_CATCHER,
			STAGE_MOONRIVER, STAGE_FALL, STAGE_AFRICA, STAGE_CITY, STAGE_CHINA })
	{
		SCOPED_TRACE(id);
		Load(id);
		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		stage->RenderStageBackGround();
		// The picture, drawn from x 67 at 1.5 times its size, covers the visible 720 x 480.
		const Rgba ground = design(427, 240);
		EXPECT_NE(black, ground);
		for (const auto& p : { core::vector2di(68, 1), core::vector2di(785, 1), core::vector2di(68, 478),
				core::vector2di(785, 478) })
			EXPECT_EQ(ground, design(p.X, p.Y)) << p.X << "," << p.Y;
		// The boards, pads and answer rows stand between x 127 and 727: no decoration there.
		int marks = 0;
		for (int y = 2; y < 480; y += 6)
			for (int x = 127; x <= 727; x += 6)
				if (design(x, y) != ground && ++marks <= 3)
					ADD_FAILURE() << "decoration at " << x << "," << y;
		// Nor under what some minigames set beside the boards (left, top, right, bottom):
		// StressBus' ready button, CrazyShapes' counters and its bars and buttons.
		const core::recti sides[] = { { 652, 168, 776, 214 }, { 71, 54, 156, 81 }, { 702, 54, 778, 77 },
			{ 85, 385, 770, 480 } };
		for (const core::recti& r : sides)
			for (int y = r.UpperLeftCorner.Y; y < r.LowerRightCorner.Y; y += 3)
				for (int x = std::max(68, r.UpperLeftCorner.X); x < std::min(786, r.LowerRightCorner.X); x += 3)
					if (design(x, y) != ground && ++marks <= 3)
						ADD_FAILURE() << "decoration at " << x << "," << y;
		// The decorations still show, beside the boards.
		int beside = 0;
		for (int y = 2; y < 480; y += 4)
			for (int x : { 80, 100, 115, 740, 755, 775 })
				beside += design(x, y) != ground;
		EXPECT_GT(beside, 0);
		driver->endScene();
		stage->ReleaseCurrentStage();
	}
}

TEST_F(NMStage, MusicStavesRunBesideHohihasFacesIconsAndButton)
{
	driver->setOrientation3D(video::EOO_QUARTER_TURN);
	stage->InitStageCamera();
	const auto design = [](int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); };
	Load(STAGE_MUSIC);
	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	stage->RenderStageBackGround();
	const Rgba ground = design(427, 240);
	// Hohiha's calls' icons and faces (y 87 to 410 for any number of avatars) and its
	// button (from y 433) show on the bare picture; the staves run above and below them.
	int marks = 0, staves[2] = { 0, 0 };
	for (int y = 2; y < 480; y += 2)
		for (int x = 70; x < 785; x += 5)
		{
			if (design(x, y) == ground)
				continue;
			if (y > 52 && y < 87)
				++staves[0];
			else if (y > 410 && y < 433)
				++staves[1];
			else if (++marks <= 3)
				ADD_FAILURE() << "staff at " << x << "," << y;
		}
	EXPECT_GT(staves[0], 100);
	EXPECT_GT(staves[1], 100);
	driver->endScene();
}

TEST_F(NMStage, TheForestGlowKeepsToTheStripLeftOfTheBoards)
{
	driver->setOrientation3D(video::EOO_QUARTER_TURN);
	stage->InitStageCamera();
	const auto design = [](int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); };
	Load(STAGE_FOREST);
	ISceneNode* glow = Foreground()->getSceneNodeFromName("MovingGlow");
	ASSERT_NE(nullptr, glow);
	// Particles live on the engine's timer: running, whatever the tests before left it.
	ITimer* timer = device->getTimer();
	int stops = 0;
	for (; timer->isStopped(); ++stops)
		timer->start();
	// The foreground with the glow hidden: its picture alone, sampled every 5 points (a
	// glow's dot is about 10 across).
	std::vector<Rgba> ground;
	const auto sample = [&](const std::function<void(int, int, const Rgba&)>& visit) {
		for (int y = 1; y < 480; y += 5)
			for (int x = 68; x < 787; x += 5)
				visit(x, y, design(x, y));
	};
	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	glow->setVisible(false);
	stage->RenderStageForeGround();
	sample([&](int, int, const Rgba& p) { ground.push_back(p); });
	driver->endScene();
	// Twenty seconds of hops, a quarter of a second apart: the glow is seen, and only left
	// of x 127, where the boards of the forest's minigames never reach.
	int seen = 0, astray = 0;
	for (int frame = 0; frame < 80; ++frame)
	{
		stage->Update();
		timer->setTime(timer->getTime() + 250);
		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		stage->RenderStageForeGround();
		size_t i = 0;
		sample([&](int x, int y, const Rgba& p) {
			if (p == ground[i++])
				return;
			if (x < 127)
				++seen;
			else if (++astray <= 3)
				ADD_FAILURE() << "glow at " << x << "," << y << " in frame " << frame;
		});
		driver->endScene();
	}
	for (; stops > 0; --stops)
		timer->stop();
	EXPECT_GT(seen, 0);
}

TEST_F(NMStage, CountdownDigitsReadTheRightWayRound)
{
	// The game's view: the landscape design space on the portrait surface.
	driver->setOrientation3D(video::EOO_QUARTER_TURN);
	stage->InitStageCamera();
	const auto design = [](int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); };
	Load(STAGE_BLUE);
	// Placed as the minigames place it, held on the first tick: the "3" in the middle.
	IAnimatedMeshSceneNode* node = static_cast<IAnimatedMeshSceneNode*>(
			stage->AddMinigameMeshNode(stage->get321goRes(), 123, SCENE_INDEX_FOREGROUND, true));
	ASSERT_NE(nullptr, node);
	node->setAnimationSpeed(0);
	node->setCurrentFrame(0);
	node->setPosition(core::vector3df(0, 0, 130));
	node->setMaterialFlag(video::EMF_ZBUFFER, false);
	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	stage->RenderStageForeGround();
	// The white strokes of the figure span its box. A 3 lights its right-hand column between
	// the top and middle bars and the right end of its middle bar; its left-hand column
	// stays dark there, and so does the left end of its middle bar (a full bar makes it
	// read as a backwards E).
	const Rgba white(255, 255, 255, 255);
	int left = 10000, right = -1, top = 10000, bottom = -1;
	for (int y = 140; y < 340; ++y)
		for (int x = 327; x < 527; ++x)
			if (design(x, y) == white)
			{
				left = std::min(left, x);
				right = std::max(right, x);
				top = std::min(top, y);
				bottom = std::max(bottom, y);
			}
	ASSERT_GT(right - left, 15);
	ASSERT_GT(bottom - top, 30);
	// Points of the figure in its own 20 x 36 grid.
	const auto at = [&](int fx, int fy) {
		return design(left + (right - left) * fx / 20, top + (bottom - top) * fy / 36);
	};
	SCOPED_TRACE(testing::Message() << "figure " << left << ".." << right << ", " << top << ".." << bottom);
	EXPECT_EQ(white, at(17, 10));
	EXPECT_EQ(white, at(15, 18));
	EXPECT_NE(white, at(3, 10));
	EXPECT_NE(white, at(2, 18));
	driver->endScene();
}

TEST_F(NMStage, MenuBackgroundCoversTheScreenAtEveryWidth)
{
	driver->setOrientation3D(video::EOO_QUARTER_TURN);
	const auto design = [](int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); };
	// Narrowest at 0 and 40 s (2.8125 across), widest at 20 s; 1.875 down from y 0.
	for (unsigned int t : { 0u, 20000u })
	{
		SCOPED_TRACE(t);
		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		Root::GetSingleton().m_pGraphics->Start2DRender();
		stage->RenderAnimBackGroundAt(t);
		Root::GetSingleton().m_pGraphics->End2DRender();
		const Rgba ground = design(427, 60);
		EXPECT_NE(Rgba(0, 0, 0, 255), ground);
		for (const auto& p : { core::vector2di(68, 1), core::vector2di(785, 1), core::vector2di(68, 478),
				core::vector2di(785, 478) })
			EXPECT_EQ(ground, design(p.X, p.Y)) << p.X << "," << p.Y;
		driver->endScene();
	}
}
