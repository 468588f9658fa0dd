#include "Common/LuaHelper.h"

#include "Common/Config.h"
#include "Common/MemoryLog.h"
#include "Root.h"
#include "Utility/Log.h"

#include "irrlicht.h"
#include "lua_tinker/lua_tinker.h"

LuaHelper::LuaHelper()
	: m_pBuffer(new char[MAX_SCRIPT_LENGTH])
{
}

LuaHelper::~LuaHelper()
{
	delete[] m_pBuffer;
	m_pBuffer = nullptr;
}

bool LuaHelper::ExecuteScript(std::string path)
{
	Root& root = Root::GetSingleton();
	irr::io::IReadFile* file = root.m_pDevice->getFileSystem()->createAndOpenFile(path.c_str());
	if (!file)
	{
		Logging::Error(LogCat::Script, "LuaHelper: cannot open the script \"%s\"\n", path.c_str());
		return false;
	}
	const long size = file->getSize();
	const long sz = (size + 3) & ~3L;
	if (size < 0 || sz >= MAX_SCRIPT_LENGTH)
	{
		SAFE_DROP(file);
		Logging::Error(LogCat::Script, "LuaHelper: script \"%s\" refused, %ld bytes is more than a script can be\n",
				path.c_str(), size);
		return false;
	}
	const irr::s32 got = file->read(m_pBuffer, irr::u32(size));
	SAFE_DROP(file);
	const unsigned long length = got > 0 ? (unsigned long)got : 0;
	// A script is data: one the parser refuses, or one that stops with an error while it
	// runs, does not stop the game. Lua's message (the chunk named as every chunk the
	// binding runs) goes to the script's own "_ALERT" when it defined one, one line names
	// the file with it, and the game goes on without the rest of the script.
	lua_State* L = root.m_pLuaState;
	if (length > 0 && m_pBuffer[0] == LUA_SIGNATURE[0])
	{
		Logging::Error(LogCat::Script, "LuaHelper: script \"%s\" refused, it is a precompiled chunk\n", path.c_str());
		return false;
	}
	const int top = lua_gettop(L);
	const bool loaded = luaL_loadbuffer(L, m_pBuffer, length, lua_tinker::chunk_name) == 0;
	if (!loaded || lua_pcall(L, 0, 0, 0) != 0)
	{
		const char* message = lua_tostring(L, -1);
		const char* text = message ? message : "its error is not a text";
		lua_tinker::alert(L, text);
		Logging::Error(LogCat::Script, "LuaHelper: script \"%s\" %s, %s\n", path.c_str(), loaded ? "stopped" : "refused", text);
		lua_settop(L, top);
		return false;
	}
	lua_settop(L, top);
	return true;
}

// Kept beside the script runner so that the allocator library, which the engine links
// on its own, stays free of Lua.
namespace
{
	// A script passing nil or a table writes nothing instead of handing null to the log.
	void LogFromScript(const char* text)
	{
		if (text)
			Log::LogMsg(text);
	}
}

void Log::RegisterForLua(lua_State* L)
{
	lua_tinker::def(L, "LOG_MSG", &LogFromScript);
}
