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
}

bool MiniGameConfigScript::Run(const char* path, const char* owner)
{
	// The game's one script runner: it names the file in its log line when the script is
	// missing, refused or fails, and the game goes on. Without it (a mode made without the
	// game's start-up) no script runs.
	const bool ran = LuaHelper::msSingleton && LuaHelper::GetSingleton().ExecuteScript(path);
	if (!ran)
		Logging::Warn(LogCat::MiniGame, "%s: its tuning script \"%s\" did not run; every state ends at once\n", owner, path);
	return ran;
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
