// The game's Lua state in Root and its script runner, for the fixtures of minigames whose
// tuning is a script: opened as the game opens it (its libraries, its panic handler) and
// made by the constructor, gone with the destructor.
#ifndef CORTEX_TESTS_GAMESCRIPTS_H
#define CORTEX_TESTS_GAMESCRIPTS_H

#include "Common/LuaHelper.h"
#include "Root.h"

#include "lua_tinker/lua_tinker.h"

#include <lua.hpp>

class GameScripts
{
public:
	explicit GameScripts(Root& root)
		: m_root(root)
	{
		m_root.m_pLuaState = lua_tinker::open();
		m_helper = new LuaHelper;
	}

	~GameScripts()
	{
		delete m_helper;
		lua_close(m_root.m_pLuaState);
		m_root.m_pLuaState = nullptr;
	}

	GameScripts(const GameScripts&) = delete;
	GameScripts& operator=(const GameScripts&) = delete;

private:
	Root& m_root;
	LuaHelper* m_helper;
};

#endif
