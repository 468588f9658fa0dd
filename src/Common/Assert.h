// Fatal assertions, on in every build: a broken invariant stops the game at once
// instead of corrupting a player's saved data later.
#ifndef CORTEX_COMMON_ASSERT_H
#define CORTEX_COMMON_ASSERT_H

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void NmAssertFail(const char* expr, const char* file, int line, const char* func)
{
	// No allocation here: the memory hooks report exhaustion through this.
	std::fprintf(stderr, "Assertion failed: %s, file %s, line %d, function %s\n", expr, file, line, func);
	std::fflush(stderr);
	std::abort();
}

#define NM_ASSERT(expr) ((expr) ? (void)0 : ::NmAssertFail(#expr, __FILE__, __LINE__, __func__))

#endif
