// The burst templates of the particle scene: nine colours of three systems, ids 309 to
// 335, each tinted by its colour's picture, a small spark on a clear ground.
#include "MiniGameGLFixture.h"

#include "3D/StageSceneWriter.h"

#include <cmath>
#include <string>

using namespace irr;

namespace
{
	class ParticleTemplatesTest : public MiniGameGLFixture
	{
	};
}

TEST_F(ParticleTemplatesTest, NineColoursOfThreeBurstsFrom309To335)
{
	int files = 0;
	std::string error;
	ASSERT_TRUE(WriteStageData(mDevice, (mDir / "data").string(), files, error)) << error;
	Mount();
	scene::ISceneManager* smgr = mDevice->getSceneManager()->createNewSceneManager(false);
	ASSERT_TRUE(smgr->loadScene("data/minigames/numberhunter/trace.irr"));
	for (int id = TRACE_TEMPLATE_BURST_FIRST; id <= TRACE_TEMPLATE_BURST_LAST; ++id)
	{
		scene::ISceneNode* node = smgr->getSceneNodeFromId(id);
		ASSERT_NE(nullptr, node) << id;
		ASSERT_EQ(scene::ESNT_PARTICLE_SYSTEM, node->getType()) << id;
		scene::IParticleSystemSceneNode* ps = static_cast<scene::IParticleSystemSceneNode*>(node);
		ASSERT_NE(nullptr, ps->getEmitter()) << id;
		video::ITexture* t = ps->getMaterial(0).getTexture(0);
		ASSERT_NE(nullptr, t) << id;
		const std::string name = t->getName().getPath().c_str();
		const std::string colour = TRACE_BURST_COLOUR_NAMES[(id - TRACE_TEMPLATE_BURST_FIRST) / 3];
		EXPECT_NE(std::string::npos, name.find("particle_" + colour + ".png")) << id << " " << name;
	}
	EXPECT_EQ(nullptr, smgr->getSceneNodeFromId(TRACE_TEMPLATE_BURST_LAST + 1));
	smgr->drop();
}

TEST_F(ParticleTemplatesTest, EachColoursPictureIsASmallSparkOnAClearGround)
{
	// A burst's particles are drawn large near the camera: a picture filling its square
	// makes them one big disc. Opaque at its middle, clear from a quarter of its width out,
	// lit over less than an eighth of the square.
	int files = 0;
	std::string error;
	ASSERT_TRUE(WriteStageData(mDevice, (mDir / "data").string(), files, error)) << error;
	Mount();
	for (const char* colour : TRACE_BURST_COLOUR_NAMES)
	{
		SCOPED_TRACE(colour);
		video::IImage* img = mDevice->getVideoDriver()->createImageFromFile(
				(std::string("data/minigames/numberhunter/particle_") + colour + ".png").c_str());
		ASSERT_NE(nullptr, img);
		const int w = (int)img->getDimension().Width, h = (int)img->getDimension().Height;
		EXPECT_EQ(255u, img->getPixel(w / 2, h / 2).getAlpha());
		int lit = 0, astray = 0;
		for (int y = 0; y < h; ++y)
			for (int x = 0; x < w; ++x)
			{
				if (img->getPixel(x, y).getAlpha() == 0)
					continue;
				++lit;
				if (std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0) >= w / 4.0 && ++astray <= 3)
					ADD_FAILURE() << "lit at " << x << "," << y;
			}
		EXPECT_LT(lit * 8, w * h);
		img->drop();
	}
}
