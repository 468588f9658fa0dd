/*
 * Connects the typed reads of ScriptStream to a package held in memory and offers both to Lua as
 * one class. The package must have been loaded through the manager before Open, which aborts
 * otherwise. The stream shares ownership of the package for as long as it reads from it.
 */
#include "Common/BinaryPackageStream.h"

#include "Root.h"

#include "irrlicht.h"
#include "lua_tinker/lua_tinker.h"

bool BinaryPackageStream::Open(const char* name)
{
	// A stream opened again lets go of what it read before.
	Close();
	// Replacing m_package can free the old buffer, which is why the old read file is closed first.
	m_package = BinaryPackageManager::GetSingleton().GetPackage(name);
	if (!m_package)
		NM_ASSERT(!"BinaryPackageStream: Create stream from package failed. Package not found.");

	// The read file borrows the package's memory; m_package keeps it alive.
	m_pFile = Root::GetSingleton().m_pDevice->getFileSystem()->createMemoryReadFile(
		m_package->GetBuffer(), m_package->GetSize(), name, false);
	if (!m_pFile)
		NM_ASSERT(!"BinaryPackageStream: create memory read file failed.");
	return true;
}

void BinaryPackageStream::RegisterForLua(lua_State* L)
{
	using namespace lua_tinker;
	class_add<BinaryPackageStream>(L, "BinaryPackageStream");
	class_con<BinaryPackageStream>(L, constructor<BinaryPackageStream>);
	class_def<BinaryPackageStream>(L, "Open", &BinaryPackageStream::Open);
	// The inherited reads are registered under the derived class, so scripts call them on the
	// stream object itself.
	class_def<BinaryPackageStream>(L, "Close", &ScriptStream::Close);
	class_def<BinaryPackageStream>(L, "Seek", &ScriptStream::Seek);
	class_def<BinaryPackageStream>(L, "Tell", &ScriptStream::Tell);
	class_def<BinaryPackageStream>(L, "IsOpen", &ScriptStream::IsOpen);
	class_def<BinaryPackageStream>(L, "IsEof", &ScriptStream::IsEof);
	class_def<BinaryPackageStream>(L, "ReadS8", &ScriptStream::ReadS8);
	class_def<BinaryPackageStream>(L, "ReadU8", &ScriptStream::ReadU8);
	class_def<BinaryPackageStream>(L, "ReadS16", &ScriptStream::ReadS16);
	class_def<BinaryPackageStream>(L, "ReadU16", &ScriptStream::ReadU16);
	class_def<BinaryPackageStream>(L, "ReadS32", &ScriptStream::ReadS32);
	class_def<BinaryPackageStream>(L, "ReadU32", &ScriptStream::ReadU32);
	class_def<BinaryPackageStream>(L, "ReadF32", &ScriptStream::ReadF32);
}
