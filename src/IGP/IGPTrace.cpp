#include "IGP/IGPTrace.h"

#include "Utility/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

void trace(int level, const char* format, ...)
{
	// The catalogue's own filter first, then the game's log: its lines are debug lines of
	// the catalogue (--verbose or CORTEX_LOG=catalogue shows them).
	if (!(level & kIGPTraceMask) || !Logging::Enabled(LogCat::Catalogue, Logging::Level::Debug))
		return;
	int bit = 1;
	while (!(level & (1 << (bit - 1))))
		++bit;
	va_list args;
	va_start(args, format);
	va_list again;
	va_copy(again, args);
	const int length = std::vsnprintf(nullptr, 0, format, args);
	va_end(args);
	std::string message(length > 0 ? std::size_t(length) : 0, '\0');
	if (length > 0)
		std::vsnprintf(&message[0], message.size() + 1, format, again);
	va_end(again);
	Logging::Print(LogCat::Catalogue, Logging::Level::Debug, "[Debug %d]%s", bit, message.c_str());
}
