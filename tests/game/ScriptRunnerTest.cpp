#include "Common/LuaHelper.h"
#include "Common/MemoryLog.h"
#include "Root.h"

#include "irrlicht.h"
#include "lua_tinker/lua_tinker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
	//! A null-driver device whose file system sees a fresh folder as "data/", Root
	//! holding it with a Lua state, and the script runner.
	class ScriptRunner : public testing::Test
	{
	protected:
		void SetUp() override
		{
			GTEST_FLAG_SET(death_test_style, "threadsafe");
			const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
			mDir = fs::path(CORTEX_TEST_TMP) / (std::string("script_") + info->name());
			fs::remove_all(mDir);
			fs::create_directories(mDir / "data" / "scripts");
			mPrevious = fs::current_path();
			fs::current_path(mDir);

			irr::SIrrlichtCreationParameters p;
			p.DriverType = irr::video::EDT_NULL;
			mDevice = irr::createDeviceEx(p);
			ASSERT_NE(nullptr, mDevice);
			mRoot = new Root(mDevice);
			mRoot->m_pLuaState = lua_tinker::open();
			Log::RegisterForLua(mRoot->m_pLuaState);
			mHelper = new LuaHelper;
		}

		void TearDown() override
		{
			delete mHelper;
			if (mRoot)
			{
				lua_close(mRoot->m_pLuaState);
				delete mRoot;
			}
			if (mDevice)
				mDevice->drop();
			fs::current_path(mPrevious);
		}

		void Write(const std::string& relative, const std::string& bytes) const
		{
			std::ofstream out(mDir / relative, std::ios::binary);
			out << bytes;
		}

		//! A script that sets ran = true, padded with a comment to exactly size bytes.
		static std::string ScriptOfSize(size_t size)
		{
			std::string text = "ran = true\n--";
			text.resize(size, 'x');
			return text;
		}

		lua_State* L() const { return mRoot->m_pLuaState; }

		fs::path mDir;
		fs::path mPrevious;
		irr::IrrlichtDevice* mDevice = nullptr;
		Root* mRoot = nullptr;
		LuaHelper* mHelper = nullptr;
	};
}

TEST_F(ScriptRunner, RunsScriptsUpToTheLargestSize)
{
	for (size_t size : { size_t(524284), size_t(524281), size_t(13) })
	{
		SCOPED_TRACE(size);
		Write("data/scripts/big.lua", ScriptOfSize(size));
		lua_tinker::set(L(), "ran", false);
		EXPECT_TRUE(LuaHelper::GetSingleton().ExecuteScript("data/scripts/big.lua"));
		EXPECT_TRUE(lua_tinker::get<bool>(L(), "ran"));
		EXPECT_EQ(lua_gettop(L()), 0);
	}
}

TEST_F(ScriptRunner, OneByteMoreStopsTheProgram)
{
	Write("data/scripts/big.lua", ScriptOfSize(524285));
	EXPECT_DEATH(LuaHelper::GetSingleton().ExecuteScript("data/scripts/big.lua"),
	             "Assertion failed: sz < MAX_SCRIPT_LENGTH && \"Script is too large.\", file src/Common/LuaHelper.cpp");
}

TEST_F(ScriptRunner, AMissingScriptStopsTheProgram)
{
	EXPECT_DEATH(LuaHelper::GetSingleton().ExecuteScript("data/scripts/none.lua"),
	             "Assertion failed: !\"LuaHelper: Execute script failed. Script not found.\"");
}

TEST_F(ScriptRunner, EmptyScriptRunsAndTheBufferIsReused)
{
	Write("data/scripts/a.lua", "n = (n or 0) + 1\n");
	Write("data/scripts/empty.lua", "");
	LuaHelper& helper = LuaHelper::GetSingleton();
	helper.ExecuteScript("data/scripts/a.lua");
	helper.ExecuteScript("data/scripts/empty.lua");
	helper.ExecuteScript("data/scripts/a.lua");
	EXPECT_EQ(lua_tinker::get<int>(L(), "n"), 2);
}

TEST_F(ScriptRunner, ScriptErrorsNameTheChunkAndLine)
{
	Write("data/scripts/bad.lua", "x = 1\nx = = 2\n");
	EXPECT_DEATH(
		{
			dup2(2, 1); // the report goes to the console
			LuaHelper::GetSingleton().ExecuteScript("data/scripts/bad.lua");
		},
		"\\[string \"lua_tinker::dobuffer\\(\\)\"\\]:2: unexpected symbol near '='\nAssertion failed: !\"lua tinker error.\"");
}

TEST_F(ScriptRunner, LogMsgAppendsTextUnchanged)
{
	Log::Initialize("balance.log");
	Write("data/scripts/log.lua", "LOG_MSG('a') LOG_MSG('b') LOG_MSG(3) LOG_MSG(nil) LOG_MSG({})\n");
	LuaHelper::GetSingleton().ExecuteScript("data/scripts/log.lua");
	std::ifstream in("balance.log", std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	EXPECT_EQ(text.str(), "ab3");
}
