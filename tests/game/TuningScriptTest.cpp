// The minigames whose tuning is a script, Racer and CatchFly, on the demo's scripts: a
// script that fails goes through the game's one script runner (its "_ALERT", the chunk
// named as the binding names every chunk, the file in the log), and a script that leaves
// the globals erroring on every missing name neither stops the game nor changes how later
// scripts and reads go.
#include "DemoData.h"
#include "GameScripts.h"
#include "MiniGameFixture.h"

#include "Common/LuaHelper.h"
#include "MiniGame/MiniGameCatchFly.h"
#include "MiniGame/MiniGameRacer.h"

#include <lua.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
	//! What a minigame took from its script once made.
	struct Taken
	{
		bool configOk;
		float removed; //!< the value of the line the tests remove
		float kept;    //!< a value of a line they keep
	};

	struct Game
	{
		const char* name;
		const char* file;
		const char* removedLine; //!< a line of the demo's script
		float kept;              //!< the demo's value of the kept line
		Taken (*make)();
	};

	const Game kGames[] = {
		{"CatchFly", "data/minigames/catchfly/catchfly_config.lua", "k_TONGUE_TIME = 0.2\n", 0.8f,
			[] {
				MiniGameCatchFly g;
				return Taken{g.m_bConfigOk, g.m_levels.m_config.tongueTime, g.m_levels.m_config.lastCatchRate};
			}},
		{"Racer", "data/minigames/racer/racer_config.lua", "k_CAR_BODY = 60\n", 50.0f,
			[] {
				MiniGameRacer g;
				return Taken{g.m_bConfigOk, MiniGameRacer::s_tuning.carBody, (float)MiniGameRacer::s_tuning.headCarReduceRate};
			}},
	};

	//! The demo data, made once per test program by the data generator.
	std::filesystem::path DemoData()
	{
		static std::filesystem::path data;
		if (data.empty())
		{
			const std::filesystem::path app = std::filesystem::path(CORTEX_TEST_TMP) / "tuning_demo";
			if (demodata::CopyTo(app / "data"))
				data = app / "data";
		}
		return data;
	}

	class TuningScriptTest : public WithGameScripts<MiniGameFixture>
	{
	protected:
		//! The demo's script of the game, as the generator writes it.
		static std::string DemoScript(const Game& g)
		{
			const std::filesystem::path demo = DemoData();
			std::ifstream in(demo.parent_path() / g.file, std::ios::binary);
			std::ostringstream text;
			text << in.rdbuf();
			return text.str();
		}

		//! Writes the file and mounts the folder afresh (a folder's listing is taken when
		//! it is mounted).
		void Rewrite(const std::string& name, const std::string& text)
		{
			WriteText(name, text);
			if (mMounted)
				mDevice->getFileSystem()->removeFileArchive(0u);
			Mount();
			mMounted = true;
		}

		//! Makes the game and keeps what it wrote to the console.
		Taken Make(const Game& g, std::string& out)
		{
			testing::internal::CaptureStdout();
			testing::internal::CaptureStderr();
			const Taken t = g.make();
			out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
			return t;
		}

		lua_State* L() const { return mRoot->m_pLuaState; }

		//! A global read raw, as a boolean.
		bool RawGlobal(const char* name)
		{
			lua_pushstring(L(), name);
			lua_rawget(L(), LUA_GLOBALSINDEX);
			const bool v = lua_toboolean(L(), -1) != 0;
			lua_pop(L(), 1);
			return v;
		}

		bool mMounted = false;
	};
}

TEST_F(TuningScriptTest, AFailingScriptGoesThroughTheGamesScriptRunnerToItsAlertAndTheLogNamesTheFile)
{
	// Each minigame's script runs as every script of the game runs: its chunk named as
	// the binding names every chunk, Lua's message handed to "_ALERT", the file named in
	// the log, and the game going on with a minigame whose every state ends at once.
	struct Case
	{
		const char* script;
		const char* alerted;
	} cases[] = {
		{"local damaged\n\ndamaged.field = 1\n",
			"[string \"lua_tinker::dobuffer()\"]:3: attempt to index local 'damaged' (a nil value)"},
		{"k_TIME_LEVEL_1 = 15\nk_ACCELERATION = 1\nx = = 2\n", "[string \"lua_tinker::dobuffer()\"]:3: unexpected symbol near '='"},
	};
	ASSERT_EQ(0, luaL_dostring(L(), "function _ALERT(m) alerted = m end"));
	for (const Game& g : kGames)
		for (const Case& c : cases)
		{
			SCOPED_TRACE(std::string(g.name) + ": " + c.script);
			Rewrite(g.file, c.script);
			lua_pushnil(L());
			lua_setglobal(L(), "alerted");
			std::string out;
			EXPECT_FALSE(Make(g, out).configOk);
			lua_getglobal(L(), "alerted");
			EXPECT_STREQ(c.alerted, lua_tostring(L(), -1));
			lua_pop(L(), 1);
			EXPECT_NE(out.find("\"" + std::string(g.file) + "\""), std::string::npos) << out;
		}
}

TEST_F(TuningScriptTest, GlobalsThatRaiseOnAMissingNameAreReportedWithTheFileAndGoWithTheScript)
{
	// The demo's script with a line removed and, at its end, globals whose every missing
	// name raises an error: the game goes on, the missing value is 0 as any missing value,
	// one log line names the file, and the game's Lua state is again as it was: a start-up
	// script's metatable on the globals, later scripts and the script read again.
	ASSERT_FALSE(DemoData().empty()) << "the demo data could not be made";
	struct Case
	{
		const char* tail;
		bool keeps; //!< whether the script's other values are still read
	} cases[] = {
		{"setmetatable(_G, {__index = function() error('x') end})\n", true},
		{"setfenv(0, setmetatable({}, {__index = function() error('x') end}))\n", false},
	};
	ASSERT_EQ(0, luaL_dostring(L(), "startup = {}\nsetmetatable(_G, startup)"));
	WriteText("data/scripts/later.lua", "later = rawequal(getmetatable(_G), startup) and never_set == nil\n");
	for (const Game& g : kGames)
		for (const Case& c : cases)
		{
			SCOPED_TRACE(std::string(g.name) + ": " + c.tail);
			const std::string demo = DemoScript(g);
			const size_t line = demo.find(g.removedLine);
			ASSERT_NE(std::string::npos, line);
			Rewrite(g.file, demo.substr(0, line) + demo.substr(line + std::strlen(g.removedLine)) + c.tail);
			std::string out;
			const Taken damaged = Make(g, out);
			EXPECT_EQ(0.0f, damaged.removed);
			EXPECT_EQ(c.keeps ? g.kept : 0.0f, damaged.kept);
			EXPECT_NE(out.find("\"" + std::string(g.file) + "\" cannot be read, it is taken as 0: [string \"lua_tinker::dobuffer()\"]:"),
					std::string::npos) << out;
			EXPECT_NE(out.find(": x\n"), std::string::npos) << out;

			// A later script on the same state sees the globals of before.
			lua_pushnil(L());
			lua_setglobal(L(), "later");
			testing::internal::CaptureStdout();
			testing::internal::CaptureStderr();
			EXPECT_TRUE(LuaHelper::GetSingleton().ExecuteScript("data/scripts/later.lua"));
			const std::string later = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
			EXPECT_TRUE(RawGlobal("later")) << later;

			// The demo's whole script again: every value read, nothing reported.
			Rewrite(g.file, demo);
			const Taken whole = Make(g, out);
			EXPECT_TRUE(whole.configOk);
			EXPECT_NE(0.0f, whole.removed);
			EXPECT_EQ(g.kept, whole.kept);
			EXPECT_EQ(std::string::npos, out.find(g.file)) << out;
		}
}
