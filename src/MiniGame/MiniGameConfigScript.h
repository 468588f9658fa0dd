// The tuning scripts of some minigames: a Lua file of numeric globals run in the game's
// Lua state, whose globals the minigame then copies. A tuning script is data: one that
// is missing, too large, precompiled or failing is reported and refused, never a stop.
#ifndef CORTEX_MINIGAME_MINIGAMECONFIGSCRIPT_H
#define CORTEX_MINIGAME_MINIGAMECONFIGSCRIPT_H

namespace MiniGameConfigScript
{
	//! Runs the script through LuaHelper in Root's Lua state; false (with LuaHelper's
	//! log line naming the file, then one naming owner) when it cannot be run or stops
	//! with an error.
	bool Run(const char* path, const char* owner);
	//! The global as a double; 0 when it is missing or not a number. The Lua stack is
	//! left as it was.
	double LoadDouble(const char* name);
	//! The global as an integer (lua_tointeger); 0 when it is missing or not a number.
	long LoadInteger(const char* name);
}

#endif
