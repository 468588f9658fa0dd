// The camera and the scene manager on the real OpenGL ES driver: the picture under 3-D
// orientation 3 is the picture under orientation 1 turned by a half turn on the portrait
// surface, and a scene of a few hundred nodes draws the same picture with culling on and
// off while culling keeps the nodes out of view from being drawn.
#include "GLESFixture.h"

#include "CCameraSceneNode.h"

#include <vector>

using namespace irr;

namespace
{

class CameraRenderTest : public GLESFixture
{
protected:
	//! The whole portrait surface, row by row from the bottom, one byte per channel.
	std::vector<unsigned char> RenderWith(video::E_ORTHO_ORIENTATION o)
	{
		scene::ISceneManager* smgr = device->getSceneManager();
		driver->setOrientation3D(o);
		// the projection takes the orientation when it is rebuilt
		static_cast<scene::CCameraSceneNode*>(smgr->getActiveCamera())->recalculateProjectionMatrix();
		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		smgr->drawAll();
		std::vector<unsigned char> pixels(W * H * 4);
		video::GL.glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
		driver->endScene();
		return pixels;
	}

	//! One frame of the scene manager's scene, read back.
	std::vector<unsigned char> Frame(scene::ISceneManager* smgr)
	{
		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		smgr->drawAll();
		std::vector<unsigned char> pixels(W * H * 4);
		video::GL.glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
		driver->endScene();
		return pixels;
	}

	static bool Lit(const std::vector<unsigned char>& img, int x, int y) { return img[(y * W + x) * 4] > 128; }

	static const int W = GLView::kSurfaceWidth;
	static const int H = GLView::kSurfaceHeight;
};

TEST_F(CameraRenderTest, ThreeQuarterTurnIsTheQuarterTurnPictureTurnedOver)
{
	scene::ISceneManager* smgr = device->getSceneManager();
	// an asymmetric scene: a large cube up and right, a small one down and left
	scene::ISceneNode* big = smgr->addCubeSceneNode(10.f, 0, -1, core::vector3df(12, 6, 0));
	scene::ISceneNode* small = smgr->addCubeSceneNode(4.f, 0, -1, core::vector3df(-14, -8, 0));
	big->setMaterialFlag(video::EMF_LIGHTING, false);
	small->setMaterialFlag(video::EMF_LIGHTING, false);
	scene::ICameraSceneNode* cam = smgr->addCameraSceneNode(0, core::vector3df(0, 0, -60), core::vector3df(0, 0, 0));
	ASSERT_NE(nullptr, cam);

	const std::vector<unsigned char> quarter = RenderWith(video::EOO_QUARTER_TURN);
	const std::vector<unsigned char> threeQuarter = RenderWith(video::EOO_THREE_QUARTER_TURN);

	int lit = 0, turnedMismatch = 0, selfMismatch = 0;
	for (int y = 0; y < H; ++y)
		for (int x = 0; x < W; ++x)
		{
			const bool a = Lit(quarter, x, y);
			lit += a;
			turnedMismatch += a != Lit(threeQuarter, W - 1 - x, H - 1 - y);
			selfMismatch += a != Lit(quarter, W - 1 - x, H - 1 - y);
		}
	ASSERT_GT(lit, 500) << "the cubes are on screen";
	EXPECT_LT(lit, W * H / 2);
	// the scene is not its own half turn, so a match means the picture really turned
	EXPECT_GT(selfMismatch, lit / 2);
	// only edge pixels may fall differently under the rasteriser's fill rule
	EXPECT_LE(turnedMismatch, lit / 50) << "lit " << lit;
}

TEST_F(CameraRenderTest, AFewHundredNodesDrawTheSamePictureWithCullingOnAndOff)
{
	scene::ISceneManager* smgr = device->getSceneManager();
	smgr->addCameraSceneNode(0, core::vector3df(0, 0, -60), core::vector3df(0, 0, 0));
	// 240 small cubes in front of the camera, 120 behind it
	const int inFront = 240, behind = 120;
	for (int i = 0; i < inFront + behind; ++i)
	{
		const bool back = i >= inFront;
		const int k = back ? i - inFront : i;
		scene::ISceneNode* cube = smgr->addCubeSceneNode(1.5f, 0, -1,
				core::vector3df(-24.f + (k % 16) * 3.2f, -28.f + (k / 16) * 3.8f, back ? -120.f : 0.f));
		cube->setMaterialFlag(video::EMF_LIGHTING, false);
	}
	io::IAttributes* stats = smgr->getParameters();

	struct Run
	{
		bool culling;
		int drawn, culled;
	};
	// The active camera registers before the scene and once more as a child of the root,
	// which is refused: every frame makes 2 + 360 registrations, one refusal besides culling.
	const Run runs[] = { { true, inFront, 1 + behind }, { false, inFront + behind, 1 } };
	std::vector<unsigned char> pictures[2];
	for (int r = 0; r < 2; ++r)
	{
		if (runs[r].culling)
			smgr->EnableCull();
		else
			smgr->DisableCull();
		Frame(smgr); // clears counts left by anything before
		pictures[r] = Frame(smgr);
		EXPECT_EQ(runs[r].drawn, stats->getAttributeAsInt("drawn")) << "culling " << runs[r].culling;
		EXPECT_EQ(runs[r].culled, stats->getAttributeAsInt("culled")) << "culling " << runs[r].culling;
		EXPECT_EQ(2 + inFront + behind, stats->getAttributeAsInt("calls")) << "culling " << runs[r].culling;
	}

	int lit = 0, differ = 0;
	for (int y = 0; y < H; ++y)
		for (int x = 0; x < W; ++x)
		{
			lit += Lit(pictures[0], x, y);
			differ += Lit(pictures[0], x, y) != Lit(pictures[1], x, y);
		}
	EXPECT_GT(lit, W * H / 10) << "the cubes in front are on screen";
	EXPECT_EQ(0, differ) << "the culled cubes were out of view";
}

} // namespace
