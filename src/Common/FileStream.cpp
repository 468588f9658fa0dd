/*
 * Opens a file through the engine's file system and leaves it in m_pFile for the typed reads
 * inherited from ScriptStream. The same class is offered to Lua, so a script opens, seeks and
 * reads as C++ code does.
 */
#include "Common/FileStream.h"

#include "Common/Assert.h"
#include "Root.h"

#include "irrlicht.h"
#include "lua_tinker/lua_tinker.h"

bool FileStream::Open(const char* path)
{
	// A stream opened again lets go of the file it read before.
	Close();
	// The root singleton and its device must exist before a stream is opened.
	m_pFile = Root::GetSingleton().m_pDevice->getFileSystem()->createAndOpenFile(path);
	if (!m_pFile)
		NM_ASSERT(!"FileStream: Open file failed. File not found.");
	m_size = int(m_pFile->getSize());
	return true;
}

void FileStream::RegisterForLua(lua_State* L)
{
	using namespace lua_tinker;
	// The class is added first, because lua_tinker hangs the constructor and methods on the table
	// it makes.
	class_add<FileStream>(L, "FileStream");
	class_con<FileStream>(L, constructor<FileStream>);
	class_def<FileStream>(L, "Open", &FileStream::Open);
	class_def<FileStream>(L, "Close", &ScriptStream::Close);
	class_def<FileStream>(L, "Seek", &ScriptStream::Seek);
	class_def<FileStream>(L, "Tell", &ScriptStream::Tell);
	class_def<FileStream>(L, "IsOpen", &ScriptStream::IsOpen);
	class_def<FileStream>(L, "IsEof", &ScriptStream::IsEof);
	class_def<FileStream>(L, "ReadS8", &ScriptStream::ReadS8);
	class_def<FileStream>(L, "ReadU8", &ScriptStream::ReadU8);
	class_def<FileStream>(L, "ReadS16", &ScriptStream::ReadS16);
	class_def<FileStream>(L, "ReadU16", &ScriptStream::ReadU16);
	class_def<FileStream>(L, "ReadS32", &ScriptStream::ReadS32);
	class_def<FileStream>(L, "ReadU32", &ScriptStream::ReadU32);
	class_def<FileStream>(L, "ReadF32", &ScriptStream::ReadF32);
}
