// The burst templates of the particle scene: nine colours of three systems, ids 309 to
// 335, each tinted by its colour's picture.
#include "MiniGameGLFixture.h"

#include "3D/StageSceneWriter.h"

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
