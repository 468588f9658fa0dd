/*
 * Checks the binding between C++ and Lua in both directions: chunks run through dostring leave
 * results in globals that are read back with get, and C++ calls script functions by name or path.
 * The fixture opens a new Lua state for each test and registers the same few classes and
 * functions, while the live-object count and the game object are shared by the whole process.
 * Errors that end the process are run as death tests, which match the report on stderr. Many tests
 * also compare the height of the Lua stack before and after, because a value left behind or popped
 * too often would shift the caller's slots.
 */
#include "lua_tinker/lua_tinker.h"
#include "lua_tinker/lua_tinker_ext.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
	// Bound test classes. Derived puts Base behind another base, so reaching Base's
	// methods from a Derived object needs a real pointer adjustment.
	struct Base
	{
		// Only this constructor counts, while every destructor subtracts, so a copied Base would
		// lower the count. The tests rely on objects being made here and not copied.
		Base() { ++s_alive; }
		virtual ~Base() { --s_alive; }
		int Value() const { return m_value; }
		void SetValue(int v) { m_value = v; }
		// Includes the global game object, so tests compare with a value taken at their start and
		// not with zero.
		static int s_alive;
		int m_value = 0;
	};
	// Set before any constructor runs, so the global object below is counted correctly.
	int Base::s_alive = 0;

	struct Padding
	{
		double pad[8] = {};
	};

	// Has no constructor or destructor of its own; making and deleting one runs Base's, so it
	// shows in s_alive as well.
	struct Derived : Padding, Base
	{
		// Reads the field that SetValue writes through Base, so a wrong object pointer would show
		// in the result.
		int Twice() { return m_value * 2; }
	};

	// Same shape as Base: a cast would "work" and read the wrong object.
	struct Other
	{
		virtual ~Other() = default;
		int Value() const { return 1000; }
		int m_value = 77;
	};

	// Has no default constructor, so it covers registering a constructor that takes an argument.
	// Next increments before it returns: a start of 40 gives 41.
	struct Counter
	{
		explicit Counter(int start)
			: m_n(start)
		{
		}
		int Next() { return ++m_n; }
		int m_n;
	};

	// Lives in static storage, so Lua must never delete it.
	Base g_gameObject;

	Base* GameObject() { return &g_gameObject; }
	// A nil from the script arrives as a null pointer, and -1 makes that visible in a sum.
	int ValueOf(Base* b) { return b ? b->Value() : -1; }
	int Add(int a, int b) { return a + b; }
	// The text can be null, since a Lua value that is neither string nor number reads as no text.
	void ToStderr(const char* text)
	{
		std::fprintf(stderr, "%s\n", text ? text : "(nil)");
		std::fflush(stderr);
	}

	class LuaBinding : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// This style starts the test program anew for each death test, so SetUp runs again in
			// the child and builds its own Lua state.
			GTEST_FLAG_SET(death_test_style, "threadsafe");
			L = lua_tinker::open();
			lua_tinker::class_add<Base>(L, "Base");
			lua_tinker::class_con<Base>(L, lua_tinker::constructor<Base>);
			lua_tinker::class_def<Base>(L, "Value", &Base::Value);
			lua_tinker::class_def<Base>(L, "SetValue", &Base::SetValue);
			lua_tinker::class_add<Derived>(L, "Derived");
			// Both class tables exist by now. The link lets a Derived find Value and SetValue,
			// which are registered on Base only.
			lua_tinker::class_inh<Derived, Base>(L);
			lua_tinker::class_con<Derived>(L, lua_tinker::constructor<Derived>);
			lua_tinker::class_def<Derived>(L, "Twice", &Derived::Twice);
			lua_tinker::class_add<Other>(L, "Other");
			lua_tinker::class_con<Other>(L, lua_tinker::constructor<Other>);
			lua_tinker::class_def<Other>(L, "Value", &Other::Value);
			lua_tinker::class_add<Counter>(L, "Counter");
			lua_tinker::class_con<Counter>(L, lua_tinker::constructor<Counter, int>);
			lua_tinker::class_def<Counter>(L, "Next", &Counter::Next);
			lua_tinker::def(L, "GameObject", &GameObject);
			lua_tinker::def(L, "ValueOf", &ValueOf);
			lua_tinker::def(L, "Add", &Add);
			lua_tinker::def(L, "ToStderr", &ToStderr);
			// A plain pointer is published without ownership; handing an object over to Lua takes
			// owned(), as a later test does.
			lua_tinker::set(L, "G_BASE", &g_gameObject);
			// The object outlives each test and one of them sets it to 9, so the value the cases
			// count on is restored here.
			g_gameObject.m_value = 5;
		}

		void TearDown() override
		{
			// A test may close the state itself and set L to null, which prevents a second close.
			if (L)
				lua_close(L);
		}

		//! Reports go to stderr through "_ALERT", where a death test sees them.
		void AlertToStderr() { lua_tinker::def(L, "_ALERT", &ToStderr); }

		lua_State* L = nullptr;
	};

	// The report, then the stop.
	std::string Fatal(const std::string& message)
	{
		// The message is a regular expression, so callers escape brackets, dots and question
		// marks. Only the rest of its line may stand between it and the assertion, so a second
		// report line would fail the match.
		return message + "[^\n]*\nAssertion failed: !\"lua tinker error.\"";
	}
}

TEST_F(LuaBinding, ObjectsClassesAndConversions)
{
	struct Case
	{
		const char* code; // sets r
		const char* expected; // tostring(r)
	};
	// Some results traced: 21 * 2 + 21 is 63, and 5 + 5 - 1 is 9, the -1 coming from nil.
	// Add(-2.7, 0.9) drops the fractions towards zero, -2 + 0. In Add('40', true) the string is
	// read as a number and the boolean as 0. 1e300 is held at the largest int, and not-a-number
	// counts as 0. Assigning to a name that is a registered method has no effect, so a.Value is
	// still a function.
	const Case cases[] = {
		// classes, the parent chain and method gates
		{ "local b = Base(); b:SetValue(3); r = b:Value()", "3" },
		{ "local d = Derived(); d:SetValue(21); r = d:Twice() + d:Value()", "63" },
		{ "r = Derived().Value == Base.Value", "true" },
		{ "r = Counter(40):Next()", "41" },
		{ "r = G_BASE:Value()", "5" },
		{ "r = GameObject():Value() + ValueOf(G_BASE) + ValueOf(nil)", "9" },
		{ "r = ValueOf(Derived())", "0" },
		// fields assigned on an object live in the class table, methods stay
		{ "local a, b = Base(), Base(); a.tag = 'x'; r = b.tag .. tostring(Base.tag)", "xx" },
		{ "local a = Base(); a.Value = 3; r = type(a.Value)", "function" },
		{ "local d = Derived(); d.mark = 1; r = tostring(Base.mark) .. Derived.mark", "nil1" },
		{ "r = Base.__name .. Derived.__name .. tostring(Derived.__parent == Base)", "BaseDerivedtrue" },
		// global functions and number conversions
		{ "r = Add(2, 3)", "5" },
		{ "r = Add(-2.7, 0.9)", "-2" },
		{ "r = Add('40', true)", "40" },
		{ "r = Add(1e300, 0)", "2147483647" },
		{ "r = Add(0/0, 1)", "1" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.code);
		const int top = lua_gettop(L);
		lua_tinker::dostring(L, c.code);
		// Converted in the script, because a boolean read as const char* would give null.
		lua_tinker::dostring(L, "r = tostring(r)");
		EXPECT_STREQ(lua_tinker::get<const char*>(L, "r"), c.expected);
		EXPECT_EQ(lua_gettop(L), top);
	}
}

TEST_F(LuaBinding, ReadConversions)
{
	struct Case
	{
		// A Lua expression, pasted behind "v = " to make the chunk.
		const char* value;
		bool asBool;
		int asInt;
		unsigned asUnsigned;
		unsigned char asByte;
		const char* asText; // null: not text
	};
	// Apart from true, a value is true only if it reads as a number other than zero, so '0', 'x'
	// and {} are all false. Fractions are dropped first and the integer then wraps to the target's
	// width: 258.9 becomes 258 and as a byte 258 - 256 = 2; -3.99 becomes -3, as a byte 256 - 3 =
	// 253.
	const Case cases[] = {
		{ "0", false, 0, 0u, 0, "0" },
		{ "'0'", false, 0, 0u, 0, "0" },
		{ "{}", false, 0, 0u, 0, nullptr },
		{ "nil", false, 0, 0u, 0, nullptr },
		{ "true", true, 0, 0u, 0, nullptr }, // a boolean has no number
		{ "false", false, 0, 0u, 0, nullptr },
		{ "'x'", false, 0, 0u, 0, "x" },
		{ "258.9", true, 258, 258u, 2, "258.9" },
		{ "-1", true, -1, 0xFFFFFFFFu, 255, "-1" },
		{ "-3.99", true, -3, 0xFFFFFFFDu, 253, "-3.99" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.value);
		lua_tinker::dostring(L, (std::string("v = ") + c.value).c_str());
		EXPECT_EQ(lua_tinker::get<bool>(L, "v"), c.asBool);
		EXPECT_EQ(lua_tinker::get<unsigned>(L, "v"), c.asUnsigned);
		EXPECT_EQ(lua_tinker::get<unsigned char>(L, "v"), c.asByte);
		EXPECT_EQ(lua_tinker::get<int>(L, "v"), c.asInt);
		const char* text = lua_tinker::get<const char*>(L, "v");
		if (c.asText)
			EXPECT_STREQ(text, c.asText);
		else
			EXPECT_EQ(text, nullptr);
	}
	// Every read has to take its value off the stack again, the failed text reads included.
	EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaBinding, OwnedObjectsAreDeletedAndGameObjectsAreNot)
{
	const int before = Base::s_alive;
	// One object stays reachable through a global, the other loses its last reference but exists
	// until a collection.
	lua_tinker::dostring(L, "kept = Derived(); local t = Base(); t = nil");
	// owned() gives the object to Lua, which deletes it on collection or when the state closes.
	lua_tinker::set(L, "pushed", lua_tinker::owned(new Base));
	EXPECT_EQ(Base::s_alive, before + 3);
	lua_tinker::dostring(L, "collectgarbage('collect')");
	// Only the unreachable Base has gone; the globals kept and pushed still hold theirs.
	EXPECT_EQ(Base::s_alive, before + 2);

	// A game object published by pointer, or returned by a function, is only pointed at.
	lua_tinker::dostring(L, "G_BASE:SetValue(9); again = GameObject(); again = nil; G_BASE = nil; collectgarbage('collect')");
	EXPECT_EQ(g_gameObject.m_value, 9);
	// Closing finalizes what is left, the two owned objects. The count falls back to its start and
	// no further, so the game object was not deleted.
	lua_close(L);
	// Tells TearDown that the state is already closed.
	L = nullptr;
	EXPECT_EQ(Base::s_alive, before);
	EXPECT_EQ(g_gameObject.m_value, 9); // still alive and readable
}

TEST_F(LuaBinding, ReleasingAnObjectByHandLeavesItReleased)
{
	const int before = Base::s_alive;
	// "__gc" is reachable from scripts; calling it on anything must not break the game.
	lua_tinker::dostring(L, "o = Base(); Base.__gc(o); Base.__gc(o); Base.__gc(5); Base.__gc(G_BASE); Base.__gc(newproxy(true))");
	// The constructor added one and the first __gc took it away; deleting again on the second call
	// would leave before - 1.
	EXPECT_EQ(Base::s_alive, before);
	lua_tinker::dostring(L, "collectgarbage('collect')");
	EXPECT_EQ(Base::s_alive, before);
	EXPECT_EQ(g_gameObject.m_value, 5); // released wrapper, object untouched
}

// Every binding error is a Lua error: one report, then the stop; never a cast.
TEST_F(LuaBinding, BindingErrorsAreReportedThenStop)
{
	struct Case
	{
		const char* code;
		// Matched behind the chunk name and ":1: ", so the code of each row has to stay on one
		// line.
		const char* message; // regular expression of the report
	};
	// The arguments are checked by their registered class, so Other is refused although its layout
	// resembles Base. The row that sets Base.__parent to Derived makes the parent chain a ring,
	// Derived to Base to Derived; the lookup of 'Loop' must still end with an error and not run
	// on.
	const Case cases[] = {
		{ "local b = Base(); b.Value()", "no class at first argument\\. \\(forgot ':' expression \\?\\)" },
		{ "Base.Value(5)", "no class at first argument\\. \\(forgot ':' expression \\?\\)" },
		{ "local x = Base().Missing",
		  "can't find 'Missing' class variable\\. \\(forgot registering class variable \\?\\)" },
		{ "local x = Derived().Nothing", "can't find 'Nothing' class variable" },
		{ "Base.Value(Other())", "'Other' object given where 'Base' is expected" },
		{ "Derived.Twice(Base())", "'Base' object given where 'Derived' is expected" },
		{ "Base.Value(newproxy(true))", "'Base' object expected, got userdata" },
		{ "ValueOf(Other())", "bad argument #1 \\('Other' object given where 'Base' is expected\\)" },
		{ "ValueOf(5)", "bad argument #1 \\('Base' object expected, got number\\)" },
		{ "local o = Base(); Base.__gc(o); o:Value()", "'Base' object already released" },
		// class tables rearranged by a script do not make a cast either
		{ "rawset(Other, 'Grab', Base.Value); Other():Grab()", "'Other' object given where 'Base' is expected" },
		{ "Base.__parent = Derived; local x = Derived().Loop", "can't find 'Loop' class variable" },
		{ "local x = Base.__index(5, 'k')", "can't find 'k' class variable" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.code);
		// The block runs in the child process only, so the stop and the "_ALERT" set there do not
		// touch the state used for the next row.
		EXPECT_DEATH(
			{
				AlertToStderr();
				lua_tinker::dostring(L, c.code);
			},
			Fatal(std::string("\\[string \"lua_tinker::dobuffer\\(\\)\"\\]:1: ") + c.message));
	}
}

// A death test sees stderr alone, so the cases that report to the console first point stdout at it
// with dup2. The first script raises its error behind a line break, hence the ":2:" in its
// pattern. The third raises a table, which has no text of its own, and its "_ALERT" then fails
// with 'again'.
TEST_F(LuaBinding, ScriptErrorsGoThroughAlertOrTheConsole)
{
	// A script's own "_ALERT" receives the text before the stop.
	EXPECT_DEATH(lua_tinker::dostring(L, "function _ALERT(m) ToStderr('alert: ' .. m) end\nerror('boom')"),
	             Fatal("alert: \\[string \"lua_tinker::dobuffer\\(\\)\"\\]:2: boom"));
	// Without "_ALERT", the console.
	EXPECT_DEATH(
		{
			dup2(2, 1);
			lua_tinker::dostring(L, "x = = 1");
		},
		Fatal("\\[string \"lua_tinker::dobuffer\\(\\)\"\\]:1: unexpected symbol near '='"));
	// An "_ALERT" that fails itself still ends in the stop.
	EXPECT_DEATH(
		{
			dup2(2, 1);
			lua_tinker::dostring(L, "_ALERT = function() error('again') end; error({})");
		},
		"again\nAssertion failed: !\"lua tinker error.\"");
	// Precompiled chunks are refused.
	EXPECT_DEATH(
		{
			AlertToStderr();
			lua_tinker::dobuffer(L, "\x1bLua\x51", 5);
		},
		Fatal("precompiled chunks are not run"));
}

TEST_F(LuaBinding, ScriptsGetOnlyTheHarmlessLibraries)
{
	// Names that should be missing are gathered into one string, so a failure shows which of them
	// are present. The last call in 'present' proves that loadstring still takes source text,
	// while 'refused' shows that a precompiled chunk gives nil and a message and raises no error.
	lua_tinker::dostring(L,
		"absent = ''\n"
		"for _, n in ipairs({ 'io', 'require', 'package', 'module', 'debug', 'dofile', 'loadfile', 'load' }) do\n"
		"  if _G[n] ~= nil then absent = absent .. n .. ' ' end\n"
		"end\n"
		"for _, n in ipairs({ 'execute', 'exit', 'getenv', 'remove', 'rename', 'tmpname', 'setlocale' }) do\n"
		"  if os[n] ~= nil then absent = absent .. 'os.' .. n .. ' ' end\n"
		"end\n"
		"present = type(os.time()) .. type(os.clock()) .. type(os.date('%Y')) .. type(os.difftime(2, 1))\n"
		"  .. type(string.format('%d', 1)) .. type(table.concat({})) .. type(math.floor(1.5))\n"
		"  .. type(coroutine.create(function() end)) .. loadstring('return 7')()\n"
		"local f, e = loadstring('\\27Lua\\81\\0')\n"
		"refused = tostring(f) .. ' ' .. e\n");
	EXPECT_STREQ(lua_tinker::get<const char*>(L, "absent"), "");
	// In order: time, clock, date, difftime, format, concat, floor, the coroutine and the 7
	// returned by the loaded chunk.
	EXPECT_STREQ(lua_tinker::get<const char*>(L, "present"), "numbernumberstringnumberstringstringnumberthread7");
	EXPECT_STREQ(lua_tinker::get<const char*>(L, "refused"), "nil precompiled chunks are not loaded");
}

TEST_F(LuaBinding, TableHandlesKeepTheirTableOnTheStackUntilTheLastCopy)
{
	{
		// Creates a new table and leaves it on the stack, in slot 1 here.
		lua_tinker::table t(L);
		t.set("x", 3);
		t.set(1, "one");
		EXPECT_EQ(lua_gettop(L), 1);
		{
			// The copy shares the slot and pushes nothing, so with the number above it the height
			// is 2.
			lua_tinker::table copy = t;
			lua_pushnumber(L, 1); // a value above it does not confuse the handle
			lua_tinker::set(L, "T", copy);
			EXPECT_EQ(lua_gettop(L), 2);
		}
		// The inner handle is gone, but t still refers to the table, so its slot must stay.
		EXPECT_EQ(lua_gettop(L), 2);
		// Takes away the number pushed above the table, leaving the handle's slot alone.
		lua_remove(L, 1 + 1);
		EXPECT_EQ(t.get<int>("x"), 3);
	}
	EXPECT_EQ(lua_gettop(L), 0);
	// The handles are gone, yet the global T keeps the table alive: 3 followed by "one".
	lua_tinker::dostring(L, "r = T.x .. T[1]");
	EXPECT_STREQ(lua_tinker::get<const char*>(L, "r"), "3one");

	// A slot moved by other code is found again by the table's identity.
	lua_pushnumber(L, 1);
	{
		lua_tinker::table t(L, "T");
		// Moves the table from the top to slot 1 and the number up to slot 2, so the handle's
		// first position is now wrong.
		lua_insert(L, 1);
		EXPECT_EQ(t.index(), 1);
		EXPECT_EQ(t.get<int>("x"), 3);
	}
	EXPECT_EQ(lua_gettop(L), 1);
	// The handle removed its own slot and not the top one, so the number survives.
	EXPECT_EQ(lua_type(L, 1), LUA_TNUMBER);
	lua_pop(L, 1);
}

// Calls by name and by path.
TEST_F(LuaBinding, CallsByNameAndPath)
{
	// M returns -1 unless it is given T.U itself, so passing the wrong table shows in the result.
	// G and F replace missing arguments with 0.
	lua_tinker::dostring(L,
		"function G(a, b) return (a or 0) * 10 + (b or 0) end\n"
		"function Nothing() end\n"
		"T = { U = { k = 5 } }\n"
		"function T.U.M(self, a, b) if self ~= T.U then return -1 end return self.k * 100 + a * 10 + b end\n"
		"function T.U.F(a, b) return a * 10 + (b or 0) end\n"
		"function T.U.Text(self, n) return 'n=' .. n end\n"
		"function T.U.Make(self) return { v = self.k } end\n"
		"Class = { Who = function(self) return self.id end }\n"
		"Obj = setmetatable({ id = 42 }, { __index = Class })\n");

	struct Case
	{
		const char* name;
		int expected;
	};
	// With 3 and 4, M gives 5 * 100 + 3 * 10 + 4 = 534, while F and G give 3 * 10 + 4 = 34. F
	// would fail on arithmetic with a table if one were passed first.
	const Case withTwoArgs[] = {
		{ "T.U:M", 534 }, // the table first, then the arguments
		{ "T:U:M", 534 }, // every part walked, the last table passed
		{ "T:U.M", 534 },
		{ "T.U.F", 34 }, // no ':': the table is not passed
		{ "G", 34 }, // a global name with arguments
	};
	for (const Case& c : withTwoArgs)
	{
		SCOPED_TRACE(c.name);
		const int top = lua_gettop(L);
		EXPECT_EQ(lua_tinker_ext::call<int>(L, c.name, 3, 4), c.expected);
		EXPECT_EQ(lua_gettop(L), top);
	}

	const int top = lua_gettop(L);
	EXPECT_EQ(lua_tinker_ext::call<int>(L, "Obj:Who"), 42); // found through the metatable
	EXPECT_EQ(lua_tinker::call<int>(L, "G"), 0);
	// A function that returns nothing reads as the zero of the type asked for: 0, false or null.
	EXPECT_EQ(lua_tinker::call<int>(L, "Nothing"), 0);
	EXPECT_FALSE(lua_tinker::call<bool>(L, "Nothing"));
	EXPECT_EQ(lua_tinker::call<const char*>(L, "Nothing"), nullptr);
	EXPECT_STREQ(lua_tinker_ext::call<const char*>(L, "T.U:Text", 9), "n=9");
	lua_tinker_ext::call<void>(L, "T.U:M", 1, 2);
	EXPECT_EQ(lua_gettop(L), top);
	{
		// A table result stays on the stack for as long as its handle lives, which is why the
		// height grows by one.
		lua_tinker::table made = lua_tinker_ext::call<lua_tinker::table>(L, "T.U:Make");
		EXPECT_EQ(lua_gettop(L), top + 1);
		EXPECT_EQ(made.get<int>("v"), 5);
		// Even without a result the handle holds a slot of its own.
		lua_tinker::table none = lua_tinker::call<lua_tinker::table>(L, "Nothing");
		EXPECT_EQ(lua_gettop(L), top + 2);
	}
	EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(LuaBinding, CallFailuresAreReportedThenStop)
{
	lua_tinker::dostring(L,
		"T = { k = 1, U = {} }\n"
		"function T.U.Fail(self) error('bad') end\n"
		"function Nothing() end\n");
	struct Case
	{
		const char* name;
		// True goes through lua_tinker_ext::call, false through lua_tinker::call. A plain name
		// given to the former is still reported under the latter's name, as the second "Missing"
		// row shows.
		bool path;
		const char* message;
	};
	// The message joins the parts with dots even where the path had a colon. T.k is the number 1,
	// so nothing can be looked up in it. An empty part names no table, as in "T..U:Fail" and ".T",
	// whereas in "T." the table is found and it is the empty member name that holds no function.
	const Case cases[] = {
		{ "Missing", false, "lua_tinker::call\\(\\) attempt to call global `Missing' \\(not a function\\)" },
		{ "T", false, "lua_tinker::call\\(\\) attempt to call global `T' \\(not a function\\)" },
		{ "Missing", true, "lua_tinker::call\\(\\) attempt to call global `Missing' \\(not a function\\)" },
		{ "T.k:M", true, "lua_tinker_ext::call\\(\\) attempt to call `T\\.k\\.M' \\(table not found\\)" },
		{ "Nope:M", true, "lua_tinker_ext::call\\(\\) attempt to call `Nope\\.M' \\(table not found\\)" },
		{ "T.U:Missing", true, "lua_tinker_ext::call\\(\\) attempt to call `T\\.U\\.Missing' \\(not a function\\)" },
		{ "T..U:Fail", true, "attempt to call `T\\.\\.U\\.Fail' \\(table not found\\)" },
		{ ".T", true, "attempt to call `\\.T' \\(table not found\\)" },
		{ "T.", true, "attempt to call `T\\.' \\(not a function\\)" },
		{ "T.U:Fail", true, "\\[string \"lua_tinker::dobuffer\\(\\)\"\\]:2: bad" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_DEATH(
			{
				AlertToStderr();
				if (c.path)
					lua_tinker_ext::call<int>(L, c.name, 1);
				else
					lua_tinker::call<int>(L, c.name);
			},
			Fatal(c.message));
	}
}
