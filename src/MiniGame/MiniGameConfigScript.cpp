#include "MiniGame/MiniGameConfigScript.h"

#include "Common/LuaHelper.h"
#include "Root.h"
#include "Utility/Log.h"

#include <lua.hpp>

namespace
{
	lua_State* GameState()
	{
		return Root::msSingleton ? Root::msSingleton->m_pLuaState : nullptr;
	}

	//! The session whose file a failing read names.
	const MiniGameConfigScript::Session* s_current = nullptr;

	struct Read
	{
		const char* name;
		bool integer;
		double number;
		lua_Integer whole;
	};

	//! Run under lua_cpcall: looking a global up may call a metatable's "__index", and
	//! an error raised there must come back here rather than reach the panic handler.
	int ReadGlobal(lua_State* L)
	{
		Read* r = static_cast<Read*>(lua_touserdata(L, 1));
		lua_getfield(L, LUA_GLOBALSINDEX, r->name);
		if (lua_isnumber(L, -1))
		{
			if (r->integer)
				r->whole = lua_tointeger(L, -1);
			else
				r->number = lua_tonumber(L, -1);
		}
		return 0;
	}

	//! The global's value in r; 0 (with one log line naming the script's file) when
	//! reading it raised an error. The stack is left as it was.
	void ReadProtected(Read& r)
	{
		lua_State* L = GameState();
		if (!L)
			return;
		if (lua_cpcall(L, &ReadGlobal, &r) == 0)
			return;
		const char* message = lua_tostring(L, -1);
		const char* text = message ? message : "its error is not a text";
		if (s_current)
			Logging::Error(LogCat::MiniGame, "%s: the value \"%s\" of its tuning script \"%s\" cannot be read, it is taken as 0: %s\n",
					s_current->Owner(), r.name, s_current->Path(), text);
		else
			Logging::Error(LogCat::MiniGame, "the tuning value \"%s\" cannot be read, it is taken as 0: %s\n", r.name, text);
		lua_pop(L, 1);
		r.number = 0.0;
		r.whole = 0;
	}
}

namespace MiniGameConfigScript
{
	Session::Session(const char* path, const char* owner)
		: m_path(path), m_owner(owner), m_ran(false), m_globals(LUA_NOREF), m_metatable(LUA_NOREF), m_outer(s_current)
	{
		s_current = this;
		// The game's one script runner: it names the file in its log line when the script
		// is missing, refused or fails, and the game goes on. Without it (a mode made
		// without the game's start-up) no script runs.
		lua_State* L = GameState();
		if (L && LuaHelper::msSingleton)
		{
			// What the script could change for every later script and read: the globals
			// table itself (setfenv(0, ...)) and its metatable.
			lua_pushvalue(L, LUA_GLOBALSINDEX);
			m_globals = luaL_ref(L, LUA_REGISTRYINDEX);
			if (lua_getmetatable(L, LUA_GLOBALSINDEX))
				m_metatable = luaL_ref(L, LUA_REGISTRYINDEX);
			m_ran = LuaHelper::GetSingleton().ExecuteScript(path);
		}
		if (!m_ran)
			Logging::Warn(LogCat::MiniGame, "%s: its tuning script \"%s\" did not run; every state ends at once\n", owner, path);
	}

	Session::~Session()
	{
		s_current = m_outer;
		lua_State* L = GameState();
		if (!L || m_globals == LUA_NOREF)
			return;
		lua_rawgeti(L, LUA_REGISTRYINDEX, m_globals);
		lua_replace(L, LUA_GLOBALSINDEX);
		if (m_metatable != LUA_NOREF)
			lua_rawgeti(L, LUA_REGISTRYINDEX, m_metatable);
		else
			lua_pushnil(L);
		lua_setmetatable(L, LUA_GLOBALSINDEX);
		luaL_unref(L, LUA_REGISTRYINDEX, m_metatable);
		luaL_unref(L, LUA_REGISTRYINDEX, m_globals);
	}

	double LoadDouble(const char* name)
	{
		Read r{name, false, 0.0, 0};
		ReadProtected(r);
		return r.number;
	}

	long LoadInteger(const char* name)
	{
		Read r{name, true, 0.0, 0};
		ReadProtected(r);
		return (long)r.whole;
	}
}
