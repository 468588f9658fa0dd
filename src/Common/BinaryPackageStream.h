// Typed little-endian reads over a package kept by the BinaryPackageManager; the
// stream keeps the package alive while it uses it.
#ifndef CORTEX_COMMON_BINARYPACKAGESTREAM_H
#define CORTEX_COMMON_BINARYPACKAGESTREAM_H

#include "Common/BinaryPackageManager.h"
#include "Common/ScriptStream.h"

struct lua_State;

class BinaryPackageStream : public ScriptStream
{
public:
	BinaryPackageStream() {}
	~BinaryPackageStream() {}

	//! Opens a stream over the package loaded under the name; a package not loaded
	//! is a bug. True.
	bool Open(const char* name);

	//! The Lua class "BinaryPackageStream".
	static void RegisterForLua(lua_State* L);

private:
	BinaryPackagePtr m_package;
};

#endif
