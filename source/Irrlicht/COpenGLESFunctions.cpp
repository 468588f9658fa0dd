/*
 * Holds the GL dispatch table and fills it by name through the given lookup, each macro list
 * expanding to one assignment per function.
 */
#include "COpenGLESFunctions.h"

namespace irr
{
namespace video
{

SGLESFunctions GL;

bool loadGLESFunctions(void* (*getProc)(const char* name))
{
	bool complete = true;
// The lookup runs even after an earlier miss, so the remaining entries are still filled.
#define CORTEX_GLES_LOAD_CORE(name) \
	GL.name = reinterpret_cast<decltype(&::name)>(getProc(#name)); \
	complete = complete && GL.name;
#define CORTEX_GLES_LOAD_EXTENSION(name) \
	GL.name = reinterpret_cast<decltype(&::name)>(getProc(#name));
	CORTEX_GLES_CORE_FUNCTIONS(CORTEX_GLES_LOAD_CORE)
	CORTEX_GLES_EXTENSION_FUNCTIONS(CORTEX_GLES_LOAD_EXTENSION)
#undef CORTEX_GLES_LOAD_CORE
#undef CORTEX_GLES_LOAD_EXTENSION
	return complete;
}

} // end namespace video
} // end namespace irr
