#include "MiniGame/MiniGameConfigScript.h"

#include "Common/LuaHelper.h"
#include "Root.h"
#include "Utility/Log.h"
#include "Utility/MyStream.h"

#include <lua.hpp>

#include <cstdio>

namespace
{
	lua_State* GameState()
	{
		return Root::msSingleton ? Root::msSingleton->m_pLuaState : nullptr;
	}
}

bool MiniGameConfigScript::Run(const char* path, const char* owner)
{
	lua_State* L = GameState();
	CFileStream file;
	if (!L || !file.RequestRead(path))
	{
		Logging::Warn(LogCat::MiniGame, "%s: cannot run \"%s\"; every state ends at once\n", owner, path);
		return false;
	}
	const unsigned int size = file.GetSize();
	const char* text = reinterpret_cast<const char*>(file.GetData());
	if (size >= (unsigned int)LuaHelper::MAX_SCRIPT_LENGTH || (size > 0 && text[0] == '\033'))
	{
		Logging::Warn(LogCat::MiniGame, "%s: \"%s\" is too large or precompiled; every state ends at once\n", owner, path);
		return false;
	}
	const int top = lua_gettop(L);
	const bool ok = luaL_loadbuffer(L, text, size, path) == 0 && lua_pcall(L, 0, 0, 0) == 0;
	if (!ok)
		Logging::Warn(LogCat::MiniGame, "%s: \"%s\" failed: %s; every state ends at once\n", owner, path,
				lua_isstring(L, -1) ? lua_tostring(L, -1) : "?");
	lua_settop(L, top);
	return ok;
}

double MiniGameConfigScript::LoadDouble(const char* name)
{
	lua_State* L = GameState();
	if (!L)
		return 0.0;
	lua_getfield(L, LUA_GLOBALSINDEX, name);
	const double v = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : 0.0;
	lua_pop(L, 1);
	return v;
}

long MiniGameConfigScript::LoadInteger(const char* name)
{
	lua_State* L = GameState();
	if (!L)
		return 0;
	lua_getfield(L, LUA_GLOBALSINDEX, name);
	const long v = lua_isnumber(L, -1) ? (long)lua_tointeger(L, -1) : 0;
	lua_pop(L, 1);
	return v;
}
