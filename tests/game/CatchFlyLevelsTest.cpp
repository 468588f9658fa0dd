// CatchFly's tuning script and the values of its levels: bands, spacing and speed by
// level, the shot count, and the shots that hit.
#include "GameScripts.h"
#include "MiniGameFixture.h"

#include "MiniGame/CatchFlyLevels.h"
#include "Utility/Math.h"

#include <lua.hpp>

#include <memory>
#include <string>

namespace
{
	//! The initial values of every global, as a script.
	const char* const kScript =
		"k_TIME_LEVEL_1 = 15\nk_TIME_LEVEL_2 = 40\nk_TIME_LEVEL_3 = 60\nk_TIME_LEVEL_4 = 80\n"
		"k_INSECT_NUM_0 = 1\nk_INSECT_NUM_1 = 1\nk_INSECT_NUM_2 = 1\nk_INSECT_NUM_3 = 1\nk_INSECT_NUM_4 = 1\n"
		"k_SPEED_BASE_0 = 0.8\nk_SPEED_BASE_1 = 1.2\nk_SPEED_BASE_2 = 1.6\nk_SPEED_BASE_3 = 2.0\nk_SPEED_BASE_4 = 2.4\n"
		"k_SPEED_INCREASE_0 = 1.1\nk_SPEED_INCREASE_1 = 1.03\nk_SPEED_INCREASE_2 = 1.02\nk_SPEED_INCREASE_3 = 1.02\n"
		"k_SPEED_INCREASE_4 = 1.03\nk_SPEED_RAND = 1.0\nk_SPACE_BASE_0 = 2.0\nk_SPACE_BASE_1 = 2.0\nk_SPACE_BASE_2 = 2.0\n"
		"k_SPACE_BASE_3 = 2.0\nk_SPACE_BASE_4 = 2.0\nk_SPACE_REDUCE_RATE_0 = 0.99\nk_SPACE_REDUCE_RATE_1 = 0.99\n"
		"k_SPACE_REDUCE_RATE_2 = 0.99\nk_SPACE_REDUCE_RATE_3 = 0.99\nk_SPACE_REDUCE_RATE_4 = 0.99\n"
		"k_LAST_CATCH_RATE = 0.8\nk_TONGUE_TIME = 0.2\n";

	class CatchFlyLevelsTest : public WithGameScripts<MiniGameFixture>
	{
	protected:
		CatchFlyLevels levels;
	};
}

TEST_F(CatchFlyLevelsTest, TheInitialValuesGiveTheBandsSpacingAndSpeed)
{
	WriteText("data/minigames/catchfly/catchfly_config.lua", kScript);
	Mount();
	ASSERT_TRUE(levels.LoadConfig("data/minigames/catchfly/catchfly_config.lua"));
	struct Case { int level; float spacing, speed; };
	for (const Case c : {Case{0, 2.0f, 0.8f}, Case{14, 1.7375f, 3.038f}, Case{15, 2.0f, 1.2f}, Case{80, 2.0f, 2.4f}})
	{
		EXPECT_EQ(0, levels.SetLevelData(c.level));
		EXPECT_NEAR(c.spacing, levels.m_spacing, 0.0005f) << c.level;
		EXPECT_NEAR(c.speed, levels.m_insectMoveSpeed, 0.0005f) << c.level;
		EXPECT_EQ(1, levels.m_insectCount);
		EXPECT_GE(levels.m_shotCount, 1);
		EXPECT_LE(levels.m_shotCount, c.level >= 60 ? 3 : 2);
	}
	// level 99: band 4 with 19 factors of its rates
	levels.SetLevelData(99);
	EXPECT_FLOAT_EQ(CatchFlyLevels::CalculateRecursion(19, 2.4f, 1.03f), levels.m_insectMoveSpeed);
	EXPECT_FLOAT_EQ(2.0f, CatchFlyLevels::CalculateRecursion(0, 2.0f, 0.5f));
}

TEST_F(CatchFlyLevelsTest, ARateOf08ForcesTheLastHitFor81OfThe100Draws)
{
	levels.m_insectCount = 2;
	levels.m_shotCount = 4;
	int forced = 0;
	// the draws are 0..99 / 100: count how many of the hundred values force the last shot
	for (int v = 0; v < 100; ++v)
		forced += (double)v / 100.0 < (double)0.8f;
	EXPECT_EQ(81, forced);
	Math::Seed(4);
	for (int i = 0; i < 200; ++i)
	{
		levels.GenerateShotHits();
		int hits = 0;
		for (int s = 0; s < CatchFlyLevels::MAX_SHOTS; ++s)
			hits += levels.m_shotHits[s];
		EXPECT_EQ(2, hits); // always as many hits as insects
		for (int s = 4; s < CatchFlyLevels::MAX_SHOTS; ++s)
			EXPECT_FALSE(levels.m_shotHits[s]);
	}
}

TEST_F(CatchFlyLevelsTest, MissingGlobalsReadAsZeroAndInsectCountsAreClamped)
{
	WriteText("data/minigames/catchfly/catchfly_config.lua", "k_INSECT_NUM_0 = 9\nk_INSECT_NUM_1 = -2\n");
	Mount();
	ASSERT_TRUE(levels.LoadConfig("data/minigames/catchfly/catchfly_config.lua"));
	EXPECT_EQ(5, levels.m_config.insectNum[0]);
	EXPECT_EQ(1, levels.m_config.insectNum[1]);
	EXPECT_EQ(0, levels.m_config.timeLevel[0]);
	EXPECT_FLOAT_EQ(0.0f, levels.m_config.speedBase[4]);
	EXPECT_FALSE(CatchFlyLevels().LoadConfig("data/minigames/catchfly/missing.lua"));
}

TEST_F(CatchFlyLevelsTest, AFailingScriptGoesThroughTheGamesScriptRunnerToItsAlertAndTheLogNamesTheFile)
{
	// The tuning script runs as every script of the game runs: its chunk named as the
	// binding names every chunk, Lua's message handed to "_ALERT", the file named in the
	// log, and the game going on with every global read as 0.
	struct Case
	{
		const char* file;
		const char* script;
		const char* alerted;
	} cases[] = {
		{"data/minigames/catchfly/stops.lua", "local damaged\n\ndamaged.field = 1\n",
			"[string \"lua_tinker::dobuffer()\"]:3: attempt to index local 'damaged' (a nil value)"},
		{"data/minigames/catchfly/refused.lua", "k_TIME_LEVEL_1 = 15\nx = = 2\n",
			"[string \"lua_tinker::dobuffer()\"]:2: unexpected symbol near '='"},
	};
	for (const Case& c : cases)
		WriteText(c.file, c.script);
	Mount();
	lua_State* L = mRoot->m_pLuaState;
	ASSERT_EQ(0, luaL_dostring(L, "function _ALERT(m) alerted = m end"));
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.file);
		lua_pushnil(L);
		lua_setglobal(L, "alerted");
		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		EXPECT_FALSE(levels.LoadConfig(c.file));
		const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
		lua_getglobal(L, "alerted");
		EXPECT_STREQ(c.alerted, lua_tostring(L, -1));
		lua_pop(L, 1);
		EXPECT_NE(out.find("\"" + std::string(c.file) + "\""), std::string::npos) << out;
		EXPECT_EQ(0, levels.m_config.timeLevel[0]);
	}
}
