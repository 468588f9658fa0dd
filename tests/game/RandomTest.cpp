// Random draws, the game clock and the game helpers.
#include "Common/GameHelper.h"
#include "Common/RenderFX.h"
#include "Root.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include "irrlicht.h"
#include "lua_tinker/lua_tinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace
{
	// The generator keeps its place in process-wide statics, so draws made by one test would shift
	// the sequence the next one sees. All three have to go back to 0 together.
	void ResetTableGenerator()
	{
		Math::s_Random_k = 0;
		Math::s_RandTableIndexZ = 0;
		Math::s_RandTableIndexF = 0;
	}

	//! A detached node with two materials.
	class TwoMaterialNode : public irr::scene::ISceneNode
	{
	public:
		TwoMaterialNode() : ISceneNode(nullptr, nullptr) {}
		void render() override {}
		const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return mBox; }
		irr::u32 getMaterialCount() const override { return 2; }
		// There is no range check: i must stay below the 2 that getMaterialCount reports.
		irr::video::SMaterial& getMaterial(irr::u32 i) override { return mMaterials[i]; }

		irr::video::SMaterial mMaterials[2];
		irr::core::aabbox3d<irr::f32> mBox;
	};

	//! A null-driver device whose virtual timer is stopped, so time moves only
	//! when a test sets it; Root holds the device and the game clock is registered.
	class ClockTest : public testing::Test
	{
	protected:
		// The device comes first because Root takes it. The clock is registered before any helper
		// that reads the game clock is called.
		void SetUp() override
		{
			irr::SIrrlichtCreationParameters p;
			p.DriverType = irr::video::EDT_NULL;
			mDevice = irr::createDeviceEx(p);
			ASSERT_NE(nullptr, mDevice);
			mTimer = mDevice->getTimer();
			// Stopping the timer freezes virtual time, so tests can expect exact intervals.
			mTimer->stop();
			mTimer->setTime(0);
			mRoot = new Root(mDevice);
			mClock = new UniqueTimer();
			UniqueTimer::SetGameClock(mClock);
			ResetTableGenerator();
			// The state time and the pulses are statics too, and would carry levels over from an
			// earlier test. The loop takes references so that the slots themselves are cleared.
			GameHelper::m_stateLapse = 0;
			for (GameHelper::Pulse& p : GameHelper::s_pulses)
				p = {};
			GameHelper::s_nodePulse = {};
		}

		void TearDown() override
		{
			// The clock is unregistered before it is deleted, so the static pointer is not left
			// dangling. Root goes before the device it holds.
			UniqueTimer::SetGameClock(nullptr);
			delete mClock;
			delete mRoot;
			mDevice->drop();
		}

		//! One frame of ms virtual milliseconds on the game clock.
		void Frame(unsigned int ms)
		{
			// The interval equals ms only if the last Tick happened at the timer's present value.
			// After a bare setTime, the next Frame also counts the time skipped.
			mTimer->setTime(mTimer->getTime() + ms);
			mClock->Tick();
		}

		irr::IrrlichtDevice* mDevice = nullptr;
		// Borrowed from the device, so TearDown does not release it.
		irr::ITimer* mTimer = nullptr;
		Root* mRoot = nullptr;
		UniqueTimer* mClock = nullptr;
	};
}

TEST(RandomTest, TableGeneratorStartsTheSameEveryTime)
{
	ResetTableGenerator();
	const int want[] = { 41, 64, 1, 34, 91 };
	for (int w : want)
		EXPECT_EQ(w, Math::Rand(100));
}

TEST(RandomTest, RandOfOneIsZeroButAdvances)
{
	ResetTableGenerator();
	// With one possible result the value is known beforehand, yet the index must still move: the
	// next draw gives 64, not the 41 that opens the sequence.
	EXPECT_EQ(0, Math::Rand(1));
	EXPECT_EQ(1, Math::s_RandTableIndexZ);
	EXPECT_EQ(64, Math::Rand(100)); // the second draw of the fixed sequence
}

TEST(RandomTest, LibraryDrawBounds)
{
	Math::Seed(7);
	for (int i = 0; i < 200; ++i)
	{
		// The upper bound is passed first and the lower second, and both can be returned.
		const int v = Math::Rand(7, 3, 0);
		ASSERT_GE(v, 3);
		ASSERT_LE(v, 7);
	}
	// Equal bounds draw nothing from the C library.
	std::srand(11);
	// The first number after seeding with 11 is noted, then the seed is set again. If the draw
	// with equal bounds had used up a number, the last rand() would return the second one and
	// differ.
	const int expected = std::rand();
	std::srand(11);
	EXPECT_EQ(5, Math::Rand(5, 5, 0));
	EXPECT_EQ(expected, std::rand());
}

TEST(RandomTest, BagGivesEveryValueOnceThenStops)
{
	Math::Seed(3);
	Math::InitRandomTable(1, 3);
	std::vector<int> drawn;
	for (int i = 0; i < 3; ++i)
		drawn.push_back(Math::GetRandFromTable());
	// The order of the draws depends on the seed, so only the sorted contents are compared.
	std::sort(drawn.begin(), drawn.end());
	EXPECT_EQ(std::vector<int>({ 1, 2, 3 }), drawn);
	EXPECT_EQ(0, Math::sRandomTableSize);
	// The death test runs its statement in a child process, so the bag here is unchanged. The
	// pattern is the text of the failed condition, and rewording that condition breaks the match.
	EXPECT_DEATH(Math::GetRandFromTable(), "sRandomTableSize > 0");

	// A range of none leaves the bag empty, and an empty bag is reported the same way.
	Math::InitRandomTable(5, 4);
	EXPECT_DEATH(Math::GetRandFromTable(), "sRandomTableSize > 0");
}

TEST(RandomTest, BagHoldsAtMost255Values)
{
	Math::Seed(5);
	Math::InitRandomTable(1, 255);
	EXPECT_EQ(255, Math::sRandomTableSize);
	std::set<int> seen;
	for (int i = 0; i < 255; ++i)
		seen.insert(Math::GetRandFromTable());
	// 255 distinct values with 1 as the lowest and 255 as the highest leave no room for a gap or a
	// repeat.
	EXPECT_EQ(255u, seen.size());
	EXPECT_EQ(1, *seen.begin());
	EXPECT_EQ(255, *seen.rbegin());
	// 0 to 255 is 256 values, one more than the condition lets through.
	EXPECT_DEATH(Math::InitRandomTable(0, 255), "sRandomTableSize < 256");
}

TEST(RandomTest, DigitCounts)
{
	// Each pair is a number and its expected digit count. 0 counts as one digit, a negative number
	// gives 0, and the largest 32-bit int gives 10.
	const int cases[][2] = { { 0, 1 }, { 9, 1 }, { 10, 2 }, { 99999, 5 }, { 2147483647, 10 }, { -5, 0 } };
	for (const auto& c : cases)
		EXPECT_EQ(c[1], get_digit(c[0])) << c[0];
}

TEST(RandomTest, ScriptRandomRanges)
{
	std::srand(1);
	bool sawHi = false;
	for (int i = 0; i < 2000; ++i)
	{
		const float u = LuaMath::UnitRandom();
		ASSERT_GE(u, 0.0f);
		ASSERT_LT(u, 1.0f);
		const float s = LuaMath::SymmetricRandom();
		ASSERT_GE(s, -1.0f);
		ASSERT_LT(s, 1.0f);
		const float r = LuaMath::RangeRandom(0.0f, 1.0f);
		ASSERT_GE(r, 0.0f);
		ASSERT_LE(r, 1.0f);
		// Unlike the two draws above, RangeRandom includes its upper end. A half-open range would
		// pass the bounds checks but never set this flag.
		sawHi = sawHi || r == 1.0f;
		const int k = LuaMath::IRangeRandom(2, 4);
		ASSERT_GE(k, 2);
		ASSERT_LE(k, 4);
	}
	EXPECT_TRUE(sawHi);
}

TEST_F(ClockTest, FirstIntervalIsTheWholeTimeSoFar)
{
	mTimer->setTime(1234);
	mClock->Tick();
	EXPECT_EQ(1234u, mClock->GetIntervalTime());
	Frame(33);
	EXPECT_EQ(33u, mClock->GetIntervalTime());
	// Without a Tick, the current time follows the timer at once while the interval stays at the
	// 33 of the last Tick.
	mTimer->setTime(2000);
	EXPECT_EQ(2000u, mClock->GetCurrentTime());
	EXPECT_EQ(33u, mClock->GetIntervalTime());
	EXPECT_TRUE(mClock->IsStopped());
	EXPECT_EQ(1.0f, mClock->GetSpeed());

	// The state time adds up the clock's intervals: 33, then 2040 - 1267.
	GameHelper::UpdateTimer();
	// The last Tick was at 1234 + 33 = 1267 and this one is at 2040, so the interval is 773 and
	// not 40.
	Frame(40);
	GameHelper::UpdateTimer();
	EXPECT_EQ(33u + 773u, GameHelper::m_stateLapse);
	GameHelper::ResetTimer();
	EXPECT_EQ(0u, GameHelper::m_stateLapse);
}

TEST_F(ClockTest, RandFloatMixesClockAndTable)
{
	const unsigned int k = Math::s_Random_k;
	// A maximum of 0 returns early: neither the running value nor the table index moves.
	EXPECT_EQ(0.0f, Math::RandFloat(0.0f));
	EXPECT_EQ(k, Math::s_Random_k);
	EXPECT_EQ(0, Math::s_RandTableIndexF);

	// From the start: c = 20879 mod 29819, so the fraction is t / 20880's.
	mTimer->setTime(31320);
	// 31320 / 20880 is 1.5; the fraction 0.5 times the maximum of 10 gives 5. The running value
	// then holds the divisor, 20880.
	EXPECT_FLOAT_EQ(0.5f * 10.0f, Math::RandFloat(10.0f));
	EXPECT_EQ(20880u, Math::s_Random_k);
	EXPECT_EQ(1, Math::s_RandTableIndexF);
	EXPECT_EQ(0, Math::s_RandTableIndexZ);

	for (int i = 0; i < 50; ++i)
	{
		mTimer->setTime(mTimer->getTime() + 977);
		const float f = Math::RandFloat(2.0f);
		ASSERT_GE(f, 0.0f);
		ASSERT_LT(f, 2.0f);
	}
	EXPECT_EQ(2.0f, Math::GetRandomFloat(2.0f, 2.0f));
	// When the first bound is not below the second, the first is returned as it is.
	EXPECT_EQ(3.0f, Math::GetRandomFloat(3.0f, 1.0f));
	const float g = Math::GetRandomFloat(1.0f, 3.0f);
	EXPECT_GE(g, 1.0f);
	EXPECT_LT(g, 3.0f);
}

TEST_F(ClockTest, RenderFXPulseIsATriangleWave)
{
	RenderFX fx;
	// SetPulse has to replace these bits, not add to them: FX_PULSE alone is expected afterwards.
	fx.m_effectFlags = 0x13;
	std::vector<float> levels;
	for (int i = 0; i < 20; ++i)
	{
		Frame(33);
		// The level climbs to 0.5 over the given 500 ms, so a 33 ms frame adds 33 / 500 * 0.5 =
		// 0.033.
		GameHelper::SetPulse(fx, 500, 2);
		levels.push_back(fx.m_pulseLevel);
	}
	EXPECT_EQ(irr::u32(RenderFX::FX_PULSE), fx.m_effectFlags);
	for (int i = 0; i < 15; ++i)
		EXPECT_NEAR(0.033f * (i + 1), levels[i], 1e-5f) << i;
	// Fifteen steps reach 0.495. The next would give 0.528 but is held at 0.5, and the excess is
	// dropped, so the 17th call gives 0.467.
	EXPECT_EQ(0.5f, levels[15]); // turns at the 16th call
	EXPECT_NEAR(0.5f - 0.033f, levels[16], 1e-5f);
	EXPECT_NEAR(0.5f - 0.033f * 4, levels[19], 1e-5f);
	// Other slots did not move.
	EXPECT_EQ(0.0f, GameHelper::s_pulses[1].level);

	// A duration of 0 puts the level straight at the top. Slot 4 is the last valid one.
	GameHelper::SetPulse(fx, 0, 4);
	EXPECT_EQ(0.5f, fx.m_pulseLevel);

	fx.m_effectFlags |= 0x10;
	fx.SetColors(1, 2, 3, 4);
	// The reset must keep the unrelated 0x10 bit but turn every colour back to 0xFFFFFFFF,
	// whatever SetColors stored.
	GameHelper::ResetPulse(fx);
	EXPECT_EQ(0x10u, fx.m_effectFlags);
	for (irr::u32 c : fx.m_colors)
		EXPECT_EQ(0xFFFFFFFFu, c);

	EXPECT_DEATH(GameHelper::SetPulse(fx, 500, 5), "enabledId >= 0 && enabledId < 5");
	EXPECT_DEATH(GameHelper::SetPulse(fx, 500, -1), "enabledId >= 0 && enabledId < 5");
}

TEST_F(ClockTest, NodePulseSetsTheAddMaterial)
{
	TwoMaterialNode holder;
	TwoMaterialNode* node = &holder;
	GameHelper::SetPulse(nullptr, 100); // ignored: the shared pulse stays
	EXPECT_EQ(0.0f, GameHelper::s_nodePulse.level);
	Frame(20);
	// 20 ms of a 100 ms rise to 0.5 gives 0.1, and both materials must receive it.
	GameHelper::SetPulse(node, 100);
	for (irr::u32 i = 0; i < 2; ++i)
	{
		EXPECT_EQ(29, int(node->getMaterial(i).MaterialType));
		EXPECT_FLOAT_EQ(0.1f, node->getMaterial(i).AddLevel);
	}
	GameHelper::ResetPulse(node);
	for (irr::u32 i = 0; i < 2; ++i)
		EXPECT_EQ(26, int(node->getMaterial(i).MaterialType));
	GameHelper::ResetPulse(nullptr);
}

TEST(RandomTest, RandNoOverlapDrawsDistinctValues)
{
	Math::Seed(9);
	int poolValues[] = { 10, 20, 30, 40, 50 };
	int outValues[5] = {};
	int* pool = poolValues;
	int* out = outValues;
	// A count of -1 draws the whole pool.
	GameHelper::RandNoOverlap(pool, out, 5, -1);
	std::vector<int> got(outValues, outValues + 5);
	std::sort(got.begin(), got.end());
	EXPECT_EQ(std::vector<int>({ 10, 20, 30, 40, 50 }), got);

	// Two of five: the other three remain at the front of the pool.
	int pool2[] = { 1, 2, 3, 4, 5 };
	int out2[2] = {};
	pool = pool2;
	out = out2;
	GameHelper::RandNoOverlap(pool, out, 5, 2);
	// Drawn and remaining values together must be the original five. If 2 and 4 are drawn, the
	// first three places of the pool hold 1, 3 and 5 in some order.
	std::vector<int> all = { out2[0], out2[1], pool2[0], pool2[1], pool2[2] };
	std::sort(all.begin(), all.end());
	EXPECT_EQ(std::vector<int>({ 1, 2, 3, 4, 5 }), all);
}

TEST_F(ClockTest, ScriptsDrawRandomNumbersAndTickTheirOwnClock)
{
	lua_State* L = lua_tinker::open();
	LuaMath::RegisterForLua(L);
	UniqueTimer::RegisterForLua(L);
	mTimer->setTime(500);
	// The script's timer is its own object, so its first Tick reports the whole 500 ms. rawget
	// looks only in the class table itself, so the last line tells whether GetCurrentTime is bound
	// there.
	lua_tinker::dostring(L,
		"u = MATH_UnitRandom(); s = MATH_SymmetricRandom(); r = MATH_RangeRandom(2, 3); i = MATH_IRangeRandom(4, 6)\n"
		"local t = UniqueTimer(); t:Tick(); interval = t:GetIntervalTime(); stopped = t:IsStopped()\n"
		"hasCurrent = rawget(UniqueTimer, 'GetCurrentTime') ~= nil\n");
	EXPECT_GE(lua_tinker::get<float>(L, "u"), 0.0f);
	EXPECT_LT(lua_tinker::get<float>(L, "u"), 1.0f);
	EXPECT_GE(lua_tinker::get<float>(L, "s"), -1.0f);
	EXPECT_GE(lua_tinker::get<float>(L, "r"), 2.0f);
	EXPECT_LE(lua_tinker::get<float>(L, "r"), 3.0f);
	EXPECT_GE(lua_tinker::get<int>(L, "i"), 4);
	EXPECT_LE(lua_tinker::get<int>(L, "i"), 6);
	EXPECT_EQ(500, lua_tinker::get<int>(L, "interval"));
	EXPECT_TRUE(lua_tinker::get<bool>(L, "stopped"));
	EXPECT_FALSE(lua_tinker::get<bool>(L, "hasCurrent"));
	// Closing the state collects the script's timer while the device and Root still exist.
	lua_close(L);
}
