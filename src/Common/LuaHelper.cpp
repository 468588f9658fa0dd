#include "Common/LuaHelper.h"

#include "Common/Config.h"
#include "Common/MemoryLog.h"
#include "Root.h"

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
		NM_ASSERT(!"LuaHelper: Execute script failed. Script not found.");

	const long size = file->getSize();
	const long sz = (size + 3) & ~3L;
	NM_ASSERT(sz < MAX_SCRIPT_LENGTH && "Script is too large.");

	const irr::s32 got = file->read(m_pBuffer, irr::u32(size));
	lua_tinker::dobuffer(root.m_pLuaState, m_pBuffer, got > 0 ? (unsigned long)got : 0);
	SAFE_DROP(file);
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
