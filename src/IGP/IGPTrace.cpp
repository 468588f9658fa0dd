#include "IGP/IGPTrace.h"

#include <cstdarg>
#include <cstdio>

void trace(int level, const char* format, ...)
{
	if (!(level & kIGPTraceMask))
		return;
	int bit = 1;
	while (!(level & (1 << (bit - 1))))
		++bit;
	std::printf("[Debug %d]", bit);
	va_list args;
	va_start(args, format);
	std::vprintf(format, args);
	va_end(args);
	std::fflush(stdout);
}
