// Typed little-endian reads straight from a file of the engine's file system.
#ifndef CORTEX_COMMON_FILESTREAM_H
#define CORTEX_COMMON_FILESTREAM_H

#include "Common/ScriptStream.h"

struct lua_State;

class FileStream : public ScriptStream
{
public:
	FileStream() : m_size(0) {}
	~FileStream() {}

	//! Opens the file; a missing file is a bug. True.
	bool Open(const char* path);

	//! The Lua class "FileStream".
	static void RegisterForLua(lua_State* L);

private:
	int m_size;
};

#endif
