// The program's memory hooks (global new/delete, IrrAlloc/IrrFree in irrMemHint.h)
// and the plain-text log file.
#ifndef CORTEX_COMMON_MEMORYLOG_H
#define CORTEX_COMMON_MEMORYLOG_H

struct lua_State;

//! Appends text to one file; every call opens and closes it, so the file is
//! complete even when the game is killed.
class Log
{
public:
	//! Remembers the file name (at most 31 characters) and empties the file.
	static void Initialize(const char* fileName);
	//! Appends text exactly as given.
	static void LogMsg(const char* text);
	//! Makes LogMsg the Lua global function "LOG_MSG" (one string, no result).
	static void RegisterForLua(lua_State* L);

	static char mLog[32];
	static bool mInitialized;
	static bool mEnabled;
};

#endif
