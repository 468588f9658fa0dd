// The sprite scene node on the real driver: frame bounds, animation back to the fixed
// frame, drawing in its scene and the reflection's colours.
#include "GLESFixture.h"

#include "3D/NMAspriteSceneNode.h"
#include "3D/NMCOpenGLMaterialRenderer.h"
#include "Common/ASpriteManager.h"
#include "Common/ASpriteWriter.h"
#include "Common/AnimObject2D.h"
#include "Common/Graphics.h"
#include "Root.h"

#include <filesystem>
#include <string>

using namespace irr;
using namespace irr::scene;

namespace
{

// Gives each test a sprite node built from files the fixture has just written: one 40 x 30 module,
// two frames that place it differently and one animation over both. The node hangs under the scene
// root and lives until TearDown empties the scene.
class NMAsprite : public GLESFixture
{
protected:
	void SetUp() override
	{
		GLESFixture::SetUp();
		if (HasFatalFailure())
			return;
		dir = (std::filesystem::path(CORTEX_TEST_TMP) / "asprite").string();
		std::filesystem::create_directories(dir);
		// one 40 x 30 module, placed at (-20, -15): the frame is centred on the origin
		ASpriteWriter w(64, 32);
		const int m = w.AddModule(0, 0, 40, 30);
		const int f0 = w.AddFrame({ { m, -20, -15, 0 } });
		const int f1 = w.AddFrame({ { m, 10, 5, 0 } });
		w.AddAnim({ { f0, 2, 0, 0, 0 }, { f1, 2, 0, 0, 0 } });
		std::string error;
		ASSERT_TRUE(w.Write(dir + "/thing.bsprite", error)) << error;
		SpriteImage img(64, 32);
		img.FillRect(0, 0, 64, 32, 0xFFFF0000);
		ASSERT_TRUE(img.WritePng(dir + "/thing.png", error)) << error;

		// Built from the outside in: the root gets its driver and graphics, then the sprite
		// manager is made, and the node that loads the two files comes last.
		root = new Root(device);
		root->m_pDriver = driver;
		InitVideoDriver(driver);
		root->m_pGraphics = new Graphics();
		sprites = new ASpriteManager();
		smgr = device->getSceneManager();
		node = new NMAspriteSceneNode(smgr->getRootSceneNode(), smgr, 4, (dir + "/thing.bsprite").c_str(),
				(dir + "/thing.png").c_str(), core::vector3df(0, 0, 0), core::quaternion(0, 0, 0, 1),
				core::vector3df(1, 1, 1));
		// The parent took its own reference, so giving up the creator's leaves the scene as owner.
		// The raw pointer stays usable until removeAll().
		node->drop();
	}

	void TearDown() override
	{
		// A null root means SetUp() stopped early, so there is nothing of its own to release.
		if (root)
		{
			// The nodes go first, while the sprite manager, graphics and root they were built with
			// still exist.
			smgr->getRootSceneNode()->removeAll();
			delete sprites;
			delete root->m_pGraphics;
			delete root;
		}
		GLESFixture::TearDown();
	}

	std::string dir;
	Root* root = nullptr;
	ASpriteManager* sprites = nullptr;
	ISceneManager* smgr = nullptr;
	NMAspriteSceneNode* node = nullptr;
};

} // namespace

TEST_F(NMAsprite, FrameBoundsHoldTheFrameAndTheOrigin)
{
	EXPECT_EQ((ESCENE_NODE_TYPE)MAKE_IRR_ID('n', 'm', 's', 'p'), node->getType());
	EXPECT_EQ(NM_EMT_VERTEX_ALPHA_TRANS, (int)node->getMaterial(0).MaterialType);
	EXPECT_FALSE(node->getMaterial(0).Lighting);
	EXPECT_NE(nullptr, node->getMaterial(0).getTexture(0));
	EXPECT_EQ(&node->getMaterial(0), &node->getMaterial(5));
	EXPECT_EQ(nullptr, node->clone(nullptr, nullptr));

	AnimObject2D* a = node->GetAnimObject();
	for (int frame : { 0, 1 })
	{
		SCOPED_TRACE(frame);
		node->SetFrame(frame);
		const f32 w = (f32)a->GetFrameWidth(frame), h = (f32)a->GetFrameHeight(frame);
		const f32 ox = (f32)a->GetFrameOffsetX(frame), oy = (f32)a->GetFrameOffsetY(frame);
		EXPECT_EQ(40, (int)w);
		EXPECT_EQ(30, (int)h);
		// The box starts as a point at the origin, so it holds the origin even when the frame lies
		// beside it. Y points up here: the frame's top edge is oy and its bottom edge oy - h.
		core::aabbox3d<f32> expected(0, 0, 0, 0, 0, 0);
		expected.addInternalPoint(ox, oy - h, 0);
		expected.addInternalPoint(ox + w, oy, 0);
		EXPECT_EQ(expected, node->getBoundingBox());
		EXPECT_TRUE(node->getBoundingBox().isPointInside(core::vector3df(0, 0, 0)));
	}
}

TEST_F(NMAsprite, AnAnimationOfOneLoopReturnsToTheFixedFrame)
{
	node->SetAnimation(0, 1);
	EXPECT_TRUE(node->IsPlaying());
	EXPECT_TRUE(node->GetAnimObject()->IsEnabled());
	int updates = 0;
	// The cap turns an animation that does not end into a failed check instead of a hang.
	while (node->IsPlaying() && updates < 100)
	{
		node->UpdateAnimation(100.0f);
		++updates;
	}
	EXPECT_FALSE(node->IsPlaying());
	EXPECT_FALSE(node->GetAnimObject()->IsEnabled());
	EXPECT_LT(updates, 100);

	node->SetAnimation(0, -1);
	// The file has one animation, number 0. Zero loops stops the playing, and the current number
	// stays 0 rather than becoming 2.
	node->SetAnimation(2, 0);
	EXPECT_FALSE(node->IsPlaying());
	EXPECT_EQ(0, node->GetAnimObject()->GetCurrentAnimationID()); // the animation is left in place
}

TEST_F(NMAsprite, DrawsInItsSceneAndTheReflectionColoursLastUntilTheNextDraw)
{
	node->SetFrame(0);
	node->m_colors[0] = node->m_colors[1] = node->m_colors[2] = node->m_colors[3] = 0xFF00FF00;
	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	smgr->drawAll();
	driver->endScene();
	// Held by reference, so the checks below read what the latest draw wrote.
	const RenderFX& fx = node->GetAnimObject()->GetRenderFX();
	EXPECT_EQ(0xFF00FF00u, fx.m_colors[0]);
	EXPECT_TRUE(node->getMaterial(0).BackfaceCulling);

	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	node->renderMirror();
	// Corner 0 is fully transparent and corner 3 has alpha 48 of 255. Mirror mode below gives
	// corner 2 alpha 255 and corner 3 alpha 15.
	EXPECT_EQ(0x00FFFFFFu, fx.m_colors[0]);
	EXPECT_EQ(0x30FFFFFFu, fx.m_colors[3]);
	EXPECT_FALSE(node->getMaterial(0).BackfaceCulling);
	node->m_bMirrorMode = true;
	node->renderMirror();
	EXPECT_EQ(0xFFFFFFFFu, fx.m_colors[2]);
	EXPECT_EQ(0x0FFFFFFFu, fx.m_colors[3]);
	// An ordinary draw copies m_colors over the reflection's values, so green returns without
	// being set again.
	node->render();
	EXPECT_EQ(0xFF00FF00u, fx.m_colors[3]);
	driver->endScene();
}
