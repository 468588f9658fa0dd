// Runs the game's script files from the engine's file system in the game's Lua state.
#ifndef CORTEX_COMMON_LUAHELPER_H
#define CORTEX_COMMON_LUAHELPER_H

#include "Common/Singleton.h"

#include <string>

class LuaHelper : public Singleton<LuaHelper>
{
public:
	//! One buffer of this size serves every script; a larger script is a bug of the data.
	static constexpr long MAX_SCRIPT_LENGTH = 524288;

	LuaHelper();
	virtual ~LuaHelper();

	//! Runs the file through the file system of Root's device in Root's Lua state. False,
	//! after one log line naming the file, when it is missing, too large, precompiled,
	//! refused by the parser or stops with an error while it runs; Lua's message of those
	//! last two also goes to the script's "_ALERT" when one is defined.
	bool ExecuteScript(std::string path);

private:
	char* m_pBuffer;
};

#endif
