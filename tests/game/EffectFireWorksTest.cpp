// Fireworks on a real particle pool: when bursts come (injected real time and draws),
// which templates a burst takes, and the sizes and rates of its three systems.
#include "MiniGameStageFixture.h"

#include "3D/ParticleFXManager.h"
#include "3D/StageSceneWriter.h"
#include "GameMenu/EffectFireWorks.h"

#include <deque>

using namespace irr;

namespace
{
	//! Draws handed out in order; once empty, every draw is the range's top, never 0 for
	//! the 1-in-31 chance.
	std::deque<int> gDraws;
	int QueuedDraw(int lo, int hi)
	{
		if (gDraws.empty())
			return hi;
		const int v = gDraws.front();
		gDraws.pop_front();
		// A queued value outside the range asked for is pulled to its nearer end, so a draw never
		// breaks the caller's bounds.
		return v < lo ? lo : (v > hi ? hi : v);
	}

	class EffectFireWorksTest : public MiniGameStageFixture
	{
	protected:
		void SetUp() override
		{
			MiniGameStageFixture::SetUp();
			// A failed ASSERT in the base SetUp only leaves that function, so the failure has to
			// be looked for here before the device is used.
			if (HasFatalFailure())
				return;
			int files = 0;
			std::string error;
			ASSERT_TRUE(WriteStageData(mDevice, (mDir / "data").string(), files, error)) << error;
			Mount();
			// The scene is created here and so held by the fixture, which drops it in TearDown.
			mScene = mDevice->getSceneManager()->createNewSceneManager(false);
			mScene->addCameraSceneNode(nullptr, core::vector3df(0, 0, -100), core::vector3df(0, 0, 0));
			mPool.Initialize(mScene);
			// The queue is global and outlives a test; draws left over from one would steer the
			// next.
			gDraws.clear();
			UniqueTimer::SetFixedRealTime(10000);
		}

		// The fixed time is global as well and must be cleared. The pool is cleaned while its
		// scene still exists, and the scene is null if SetUp stopped early.
		void TearDown() override
		{
			UniqueTimer::ClearFixedRealTime();
			mPool.Clean();
			if (mScene)
				mScene->drop();
			MiniGameStageFixture::TearDown();
		}

		// A burst plays one of the sounds 66 to 68, so counting those calls counts the bursts.
		int Bangs() const
		{
			int n = 0;
			for (const std::string& c : mSound.calls)
				n += c == "Play 66 1" || c == "Play 67 1" || c == "Play 68 1";
			return n;
		}

		int ActiveSlots() const
		{
			int n = 0;
			for (int i = 0; i < ParticleFXManager::MAX_PARTICLE_FX; ++i)
				n += mPool.IsSlotActive(i);
			return n;
		}

		scene::ISceneManager* mScene = nullptr;
		ParticleFXManager mPool;
	};
}

// With no draws queued the chance never hits and only the wait decides. Bursts come at 10000 and
// 13001; 13000 is exactly 3000 after the first, and 16000 is only 2999 after the second.
TEST_F(EffectFireWorksTest, WithoutALuckyDrawABurstComesOnceMoreThan3000MsPassed)
{
	EffectFireWorks fx(&mPool);
	fx.SetRandom(QueuedDraw);
	// The last burst counts from 0: at 10000 ms the first update bursts.
	fx.Update();
	EXPECT_EQ(1, Bangs());
	UniqueTimer::SetFixedRealTime(13000);
	fx.Update();
	EXPECT_EQ(1, Bangs()) << "3000 ms exactly is not more";
	UniqueTimer::SetFixedRealTime(13001);
	fx.Update();
	EXPECT_EQ(2, Bangs());
	UniqueTimer::SetFixedRealTime(16000);
	fx.Update();
	EXPECT_EQ(2, Bangs());
}

TEST_F(EffectFireWorksTest, ALuckyDrawBurstsAndRestartsTheWait)
{
	EffectFireWorks fx(&mPool);
	fx.SetRandom(QueuedDraw);
	fx.Update();
	ASSERT_EQ(1, Bangs());
	// Only 1000 ms after the first burst, so nothing but the draw can cause this one.
	UniqueTimer::SetFixedRealTime(11000);
	gDraws = {0};  // the 1-in-31 chance
	fx.Update();
	EXPECT_EQ(2, Bangs());
	// This is 3500 ms after the first burst but 2500 after the lucky one; 14001 is 3001 after it,
	// and the wait is over.
	UniqueTimer::SetFixedRealTime(13500);
	fx.Update();
	EXPECT_EQ(2, Bangs()) << "the wait counts from the lucky burst";
	UniqueTimer::SetFixedRealTime(14001);
	fx.Update();
	EXPECT_EQ(3, Bangs());
}

TEST_F(EffectFireWorksTest, ABurstIsThreeSystemsOfOneSetWithTheirSizesAndRates)
{
	struct Case
	{
		int sound, set;
	} cases[] = {{0, 0}, {1, 4}, {2, 8}};
	for (const Case& c : cases)
	{
		// Emptying the pool lets the new burst take slots 0 to 2, which the checks below read by
		// index.
		mPool.Clean();
		mSound.calls.clear();
		EffectFireWorks fx(&mPool);
		fx.SetRandom(QueuedDraw);
		// The queue follows the order in which a burst draws: the sound comes first and the set
		// fourth. Calling EmitFireworksEffect directly skips the chance draw that Update would
		// take before them.
		gDraws = {c.sound, 0, -100, c.set};
		fx.EmitFireworksEffect();
		ASSERT_EQ(std::vector<std::string>{"Play " + std::to_string(66 + c.sound) + " 1"}, mSound.calls);
		ASSERT_EQ(3, ActiveSlots()) << c.set;
		const float sizes[3] = {8.0f, 6.0f, 10.0f};
		const u32 rates[3][2] = {{50, 30}, {150, 100}, {80, 60}};
		for (int i = 0; i < 3; ++i)
		{
			scene::IParticleSystemSceneNode* node = mPool.GetSlotNode(i);
			ASSERT_NE(nullptr, node);
			// Each set owns three consecutive ids from 309 on: set 4 has 321 to 323 and set 8 has
			// 333 to 335.
			EXPECT_EQ(309 + 3 * c.set + i, node->getID());
			scene::IParticleEmitter* e = node->getEmitter();
			ASSERT_NE(nullptr, e);
			// The particle size is read back through the node's serialized attributes; the
			// attribute object is ours to drop.
			io::IAttributes* attr = mDevice->getFileSystem()->createEmptyAttributes();
			node->serializeAttributes(attr);
			EXPECT_FLOAT_EQ(sizes[i], attr->getAttributeAsFloat("ParticleWidth")) << i;
			EXPECT_FLOAT_EQ(sizes[i], attr->getAttributeAsFloat("ParticleHeight")) << i;
			attr->drop();
			EXPECT_EQ(rates[i][0], e->getMaxParticlesPerSecond()) << i;
			EXPECT_EQ(rates[i][1], e->getMinParticlesPerSecond()) << i;
			EXPECT_FLOAT_EQ(0.08f, e->getDirection().Y) << i;
			EXPECT_FLOAT_EQ(-0.02f, e->getDirection().Z) << i;
		}
		// The three share the burst point, at depth 35 in the pool's scene.
		const core::vector3df at = mPool.GetSlotNode(0)->getPosition();
		EXPECT_NEAR(35.0f, at.Z, 0.01f);
		EXPECT_EQ(at, mPool.GetSlotNode(2)->getPosition());
	}
}

TEST_F(EffectFireWorksTest, BurstsOfTheGameDrawStayInOneSet)
{
	// SetRandom is not called, so the game's own draws are used; the seed makes the run
	// repeatable.
	Math::Seed(99);
	EffectFireWorks fx(&mPool);
	for (int n = 0; n < 20; ++n)
	{
		mPool.Clean();
		fx.EmitFireworksEffect();
		ASSERT_EQ(3, ActiveSlots());
		const int first = mPool.GetSlotNode(0)->getID();
		EXPECT_EQ(0, (first - 309) % 3);
		EXPECT_GE(first, 309);
		// 333 is 309 + 3 * 8, the first id of the last set.
		EXPECT_LE(first, 333);
		EXPECT_EQ(first + 1, mPool.GetSlotNode(1)->getID());
		EXPECT_EQ(first + 2, mPool.GetSlotNode(2)->getID());
	}
}
