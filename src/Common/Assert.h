// Fatal assertions, on in every build: a broken invariant stops the game at once
// instead of corrupting a player's saved data later.
#ifndef CORTEX_COMMON_ASSERT_H
#define CORTEX_COMMON_ASSERT_H

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void NmAssertFail(const char* expr, const char* file, int line, const char* func)
{
	// Files are named from the project's folder ("src/..."); a build through the compiler
	// cache compiles them by relative paths ("../../src/..."), whose leading steps go.
	while (file[0] == '.' && (file[1] == '/' || (file[1] == '.' && file[2] == '/')))
		file += file[1] == '/' ? 2 : 3;
	// No allocation here: the memory hooks report exhaustion through this.
	std::fprintf(stderr, "Assertion failed: %s, file %s, line %d, function %s\n", expr, file, line, func);
	std::fflush(stderr);
	std::abort();
}

#define NM_ASSERT(expr) ((expr) ? (void)0 : ::NmAssertFail(#expr, __FILE__, __LINE__, __func__))

#endif
