/*
 * Writes small Lua scripts into a fresh folder, runs them through LuaHelper and checks what they
 * leave behind: globals, captured output and an empty Lua stack. The fixture makes that folder the
 * working directory before it creates the device, so scripts are named by relative paths. Results
 * come back through globals: a test sets ran to false, runs a script that may set it, and reads it
 * again. One Lua state serves all scripts of a test, so globals live on from one script to the
 * next. The later tests also bind game classes into that state and call them with ill-fitting
 * arguments.
 */
#include "Common/BinaryPackageManager.h"
#include "Common/BinaryPackageStream.h"
#include "Common/FileStream.h"
#include "Common/InputDevice.h"
#include "Common/Keyboard.h"
#include "Common/LuaHelper.h"
#include "Common/MemoryLog.h"
#include "Common/Mouse.h"
#include "Root.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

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
			// The threadsafe style starts the test program anew for a death test and reruns the
			// test up to that statement, so the child process passes through this SetUp as well.
			GTEST_FLAG_SET(death_test_style, "threadsafe");
			const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
			// A folder per test name keeps tests apart. It is emptied here and not in TearDown, so
			// its files can still be looked at after a run.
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
			// The fixture opens this state and closes it itself in TearDown, before Root is
			// deleted.
			mRoot->m_pLuaState = lua_tinker::open();
			Log::RegisterForLua(mRoot->m_pLuaState);
			mHelper = new LuaHelper;
		}

		void TearDown() override
		{
			// Teardown runs in reverse order of creation. It is also called when SetUp stopped at
			// its assertion, hence the checks for null; deleting a null helper does nothing.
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
			// Binary mode and the string's own length keep line ends and zero bytes as given. An
			// existing file is replaced, and the stream closes on return, so the script is
			// complete on disk before it is run.
			std::ofstream out(mDir / relative, std::ios::binary);
			out << bytes;
		}

		//! A script that sets ran = true, padded with a comment to exactly size bytes.
		static std::string ScriptOfSize(size_t size)
		{
			// These two lines are 13 bytes, the smallest size that may be asked for: less would
			// cut into the script itself.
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
	// 524284 bytes is the largest size accepted, and the next test shows 524285 refused. 13 is the
	// script without padding.
	for (size_t size : { size_t(524284), size_t(524281), size_t(13) })
	{
		SCOPED_TRACE(size);
		Write("data/scripts/big.lua", ScriptOfSize(size));
		// Set back in each round, or the true left by the round before would hide a script that
		// did not run.
		lua_tinker::set(L(), "ran", false);
		EXPECT_TRUE(LuaHelper::GetSingleton().ExecuteScript("data/scripts/big.lua"));
		EXPECT_TRUE(lua_tinker::get<bool>(L(), "ran"));
		EXPECT_EQ(lua_gettop(L()), 0);
	}
}

TEST_F(ScriptRunner, ScriptsThatCannotBeRunOrStopAreReportedWithTheirNameAndTheGameGoesOn)
{
	struct Case
	{
		const char* what;
		std::string bytes;  //!< empty: no file; "/": a folder
		// Only a part of the expected output: it is searched for, not compared whole.
		const char* message;
	};
	// Where ran = true stands matters. In scripts refused by the parser it comes first, to show
	// that not even their valid opening line is executed. In scripts that fail while running it
	// comes after the fault, to show that execution stopped there. The precompiled case gives an
	// explicit length because its bytes include a zero, which would end a plain C string.
	const Case cases[] = {
		{"one byte too many", ScriptOfSize(524285), "LuaHelper: script \"data/scripts/s.lua\" refused, 524285 bytes"},
		{"missing", "", "LuaHelper: cannot open the script \"data/scripts/s.lua\""},
		{"a folder", "/", "not a regular file"},
		{"syntax error", "ran = true\nx = = 2\n", "LuaHelper: script \"data/scripts/s.lua\" refused, [string \"lua_tinker::dobuffer()\"]:2: unexpected symbol near '='"},
		{"cut inside a string", "ran = true\nx = 'ab", "[string \"lua_tinker::dobuffer()\"]:2: unfinished string"},
		{"precompiled", std::string("\x1bLua\x51\0ran = true", 15), "\"data/scripts/s.lua\" refused, it is a precompiled chunk"},
		{"an error while it runs", "x = 1\nerror('boom')\nran = true\n",
			"LuaHelper: script \"data/scripts/s.lua\" stopped, [string \"lua_tinker::dobuffer()\"]:2: boom\n"},
		{"a nil indexed", "local damaged = nil\n\ndamaged.field = 1\nran = true\n",
			"stopped, [string \"lua_tinker::dobuffer()\"]:3: attempt to index local 'damaged' (a nil value)"},
		{"a missing function called", "\nNoSuchFunction()\nran = true\n", "[string \"lua_tinker::dobuffer()\"]:2: attempt to call global 'NoSuchFunction'"},
		{"an error that is not a text", "error({})\nran = true\n", "\"data/scripts/s.lua\" stopped, its error is not a text"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Removes a file or a folder alike. The missing case needs the previous file gone, and the
		// case after the folder needs its path free for a file.
		fs::remove_all(mDir / "data/scripts/s.lua");
		if (c.bytes == "/")
			fs::create_directories(mDir / "data/scripts/s.lua");
		else if (!c.bytes.empty())
			Write("data/scripts/s.lua", c.bytes);
		lua_tinker::set(L(), "ran", false);
		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		EXPECT_FALSE(LuaHelper::GetSingleton().ExecuteScript("data/scripts/s.lua"));
		// Both streams are joined, so the checks do not depend on which one a message was written
		// to.
		const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
		EXPECT_NE(out.find(c.message), std::string::npos) << out;
		EXPECT_NE(out.find("s.lua"), std::string::npos) << out;
		EXPECT_FALSE(lua_tinker::get<bool>(L(), "ran"));
		// An error value left on the stack would pile up with every failing script.
		EXPECT_EQ(lua_gettop(L()), 0);
	}
}

// A script that defined "_ALERT" and then fails: the function receives Lua's message, its
// chunk named as the binding names every chunk, the log has one line naming the file, and
// the game goes on; the same for a script the parser refuses after an earlier one defined
// "_ALERT". An "_ALERT" that fails itself is reported and the game still goes on.
TEST_F(ScriptRunner, AFailingScriptsMessageGoesToItsAlertAndTheGameGoesOn)
{
	struct Case
	{
		const char* what;
		const char* alert;  //!< a script run first, defining "_ALERT"
		const char* bytes;  //!< the failing script
		const char* alerted; //!< what "_ALERT" received ("" nothing)
		const char* logged;
	};
	// Stores the message in a global, where the test can read it.
	const char* const keep = "function _ALERT(m) alerted = m end\n";
	// Line numbers count within the failing script: boom on its third line is reported as :3:. An
	// _ALERT that is not a function is passed over, and alerted stays empty. error('again', 0)
	// uses level 0, which adds no position, so the log shows the bare word before the line about
	// the script.
	const Case cases[] = {
		{"an error while it runs", keep, "x = 1\n\nerror('boom')\nran = true\n",
			"[string \"lua_tinker::dobuffer()\"]:3: boom",
			"LuaHelper: script \"data/scripts/s.lua\" stopped, [string \"lua_tinker::dobuffer()\"]:3: boom\n"},
		{"a syntax error", keep, "ran = true\nx = = 2\n", "[string \"lua_tinker::dobuffer()\"]:2: unexpected symbol near '='",
			"LuaHelper: script \"data/scripts/s.lua\" refused, [string \"lua_tinker::dobuffer()\"]:2: unexpected symbol near '='\n"},
		{"no alert", "_ALERT = 5\n", "error('boom')\nran = true\n", "",
			"LuaHelper: script \"data/scripts/s.lua\" stopped, [string \"lua_tinker::dobuffer()\"]:1: boom\n"},
		{"an alert that fails", "function _ALERT(m) error('again', 0) end\n", "error('boom')\nran = true\n", "",
			"again\nLuaHelper: script \"data/scripts/s.lua\" stopped, [string \"lua_tinker::dobuffer()\"]:1: boom\n"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Write("data/scripts/alert.lua", c.alert);
		Write("data/scripts/s.lua", c.bytes);
		// Every case defines _ALERT anew, since the state still holds the one from the case
		// before.
		ASSERT_TRUE(LuaHelper::GetSingleton().ExecuteScript("data/scripts/alert.lua"));
		lua_tinker::set(L(), "ran", false);
		// Cleared after the alert script and before the failing one, so an empty text means that
		// no message arrived.
		lua_tinker::set(L(), "alerted", "");
		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		EXPECT_FALSE(LuaHelper::GetSingleton().ExecuteScript("data/scripts/s.lua"));
		const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
		// The whole output is compared here, so one extra or repeated line fails the case.
		EXPECT_EQ(c.logged, out);
		EXPECT_STREQ(c.alerted, lua_tinker::get<const char*>(L(), "alerted"));
		EXPECT_FALSE(lua_tinker::get<bool>(L(), "ran"));
		EXPECT_EQ(lua_gettop(L()), 0);
		// The next script runs.
		Write("data/scripts/next.lua", "ran = true\n");
		EXPECT_TRUE(LuaHelper::GetSingleton().ExecuteScript("data/scripts/next.lua"));
		EXPECT_TRUE(lua_tinker::get<bool>(L(), "ran"));
	}
}

TEST_F(ScriptRunner, EmptyScriptRunsAndTheBufferIsReused)
{
	Write("data/scripts/a.lua", "n = (n or 0) + 1\n");
	Write("data/scripts/empty.lua", "");
	LuaHelper& helper = LuaHelper::GetSingleton();
	helper.ExecuteScript("data/scripts/a.lua");
	helper.ExecuteScript("data/scripts/empty.lua");
	helper.ExecuteScript("data/scripts/a.lua");
	// a.lua counts to 1, the empty script changes nothing, and a.lua counts to 2. If the empty
	// file had run the text left in the buffer, the result would be 3.
	EXPECT_EQ(lua_tinker::get<int>(L(), "n"), 2);
}

TEST_F(ScriptRunner, LogMsgAppendsTextUnchanged)
{
	Log::Initialize("balance.log");
	Write("data/scripts/log.lua", "LOG_MSG('a') LOG_MSG('b') LOG_MSG(3) LOG_MSG(nil) LOG_MSG({})\n");
	LuaHelper::GetSingleton().ExecuteScript("data/scripts/log.lua");
	// The log is read without being closed first, so each message must already have reached the
	// file.
	std::ifstream in("balance.log", std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	// Nothing is put between messages. A number is written as text, while nil and a table add
	// nothing.
	EXPECT_EQ(text.str(), "ab3");
}

namespace
{
	//! The game's script-visible classes and functions in the runner's state.
	void RegisterGameBindings(lua_State* L)
	{
		// Log is not repeated here because SetUp has already bound it.
		InputDevice::RegisterForLua(L);
		FileStream::RegisterForLua(L);
		BinaryPackageStream::RegisterForLua(L);
		LuaMath::RegisterForLua(L);
		UniqueTimer::RegisterForLua(L);
	}
}

// Scripts come from data folders and update archives: whatever they pass to whatever
// the game binds is at worst a Lua error, never a crash.
TEST_F(ScriptRunner, OddArgumentsToEveryBoundCallNeverCrash)
{
	Log::Initialize("sweep.log");
	Write("data/p.bin", std::string("\x01\x02\x03\x04\x05", 5));
	BinaryPackageManager packages;
	packages.LoadPackage("data/p.bin");
	// These two belong to the test, not to Lua: the script gets them by address, and the collector
	// must leave them alone.
	Keyboard keyboard("KEYBOARD_0");
	Mouse mouse("MOUSE_0");
	RegisterGameBindings(L());
	lua_tinker::set(L(), "G_KEYBOARD", &keyboard);
	lua_tinker::set(L(), "G_MOUSE", &mouse);
	// Every function in the class tables, apart from Open and names starting with two underscores,
	// is called on each self: alone, with each argument, and with each argument plus every third
	// one as a second. The variable released has had its __gc called by hand and stands for an
	// object already destroyed. list stores its length because nil entries make # unreliable. Open
	// is tried separately with a valid path, since a package name that is not found ends the
	// process.
	Write("data/scripts/sweep.lua",
		"local function list(...) return { n = select('#', ...), ... } end\n"
		"local released = Keyboard(); Keyboard.__gc(released)\n"
		"local file = FileStream(); file:Open('data/p.bin')\n"
		"local package = BinaryPackageStream(); package:Open('data/p.bin')\n"
		"local args = list(nil, true, 0, -1, 7, 2.5, 2^31, -2^31, 1e300, -1e300, 0/0, 'x', '', {}, print,\n"
		"  G_KEYBOARD, released, file)\n"
		"local selves = list(nil, 5, 'x', {}, G_KEYBOARD, G_MOUSE, released, file, package, Keyboard(),\n"
		"  Mouse(), InputDevice(), FileStream(), BinaryPackageStream(), UniqueTimer())\n"
		"calls, failures = 0, 0\n"
		"local function try(f, ...)\n"
		"  calls = calls + 1\n"
		"  if not pcall(f, ...) then failures = failures + 1 end\n"
		"end\n"
		"for _, class in ipairs({ InputDevice, Keyboard, Mouse, FileStream, BinaryPackageStream, UniqueTimer }) do\n"
		"  for name, f in pairs(class) do\n"
		"    if type(f) == 'function' and name ~= 'Open' and name:sub(1, 2) ~= '__' then\n"
		"      for s = 1, selves.n do\n"
		"        try(f, selves[s])\n"
		"        for a = 1, args.n do\n"
		"          try(f, selves[s], args[a])\n"
		"          for b = 1, args.n, 3 do try(f, selves[s], args[a], args[b]) end\n"
		"        end\n"
		"      end\n"
		"    end\n"
		"  end\n"
		"  for s = 1, selves.n do try(class, selves[s]) end\n"
		"end\n"
		"for _, f in ipairs({ MATH_UnitRandom, MATH_RangeRandom, MATH_SymmetricRandom, MATH_IRangeRandom, LOG_MSG }) do\n"
		"  for a = 1, args.n do for b = 1, args.n do try(f, args[a], args[b]) end end\n"
		"end\n"
		"for s = 1, selves.n do try(function(o) return o:Open('data/p.bin') end, selves[s]) end\n"
		"package:Seek(-2, 2); tail = package:ReadU16()\n");
	LuaHelper::GetSingleton().ExecuteScript("data/scripts/sweep.lua");
	// The script's locals are unreachable by now, so their finalizers run here, while the package
	// manager and both devices still exist.
	lua_tinker::dostring(L(), "collectgarbage('collect')");
	// With 15 selves and 18 arguments, one function gets 15 * (1 + 18 + 18 * 6) = 1905 calls. The
	// calls outside the method loop number only 1725, so the bound fails if the class tables yield
	// no functions.
	EXPECT_GT(lua_tinker::get<int>(L(), "calls"), 10000);
	EXPECT_GT(lua_tinker::get<int>(L(), "failures"), 0);
	// The last two bytes of the file are 04 and 05, read low byte first. The script sets tail in
	// its final statement, so this also shows that it ran to the end.
	EXPECT_EQ(lua_tinker::get<int>(L(), "tail"), 0x0504);
	EXPECT_STREQ(keyboard.GetName(), "KEYBOARD_0");
	EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(ScriptRunner, PackageStreamOfANonTextNameStopsAsAMissingPackage)
{
	BinaryPackageManager packages;
	RegisterGameBindings(L());
	// Each entry is Lua source pasted between the parentheses, which is why 'none' carries its own
	// quotes. The first two must end just like a text that names no package.
	for (const char* name : { "nil", "{}", "'none'" })
	{
		SCOPED_TRACE(name);
		// The process that ends is a child, so the loop here goes on to the next name.
		EXPECT_DEATH(lua_tinker::dostring(L(), (std::string("BinaryPackageStream():Open(") + name + ")").c_str()),
		             "Package not found");
	}
}
