#include "Platform/DeviceLanguage.h"

#include <cstdlib>
#include <cstring>

namespace
{
	// LANGUAGE lists languages separated by colons; a locale name carries its
	// territory, encoding and modifier after these.
	bool EndsCode(char c)
	{
		return c == '\0' || c == ':' || c == '_' || c == '.' || c == '@';
	}
}

void GetDeviceLanguage(char* out, std::size_t outSize)
{
	if (!out || outSize == 0)
		return;
	out[0] = '\0';

	static const char* const kVariables[] = { "LANGUAGE", "LC_ALL", "LANG" };
	for (const char* name : kVariables)
	{
		const char* value = std::getenv(name);
		if (!value)
			continue;
		// Skip empty entries of a list such as ":fr".
		while (*value == ':')
			++value;
		if (*value == '\0')
			continue;
		std::size_t n = 0;
		while (!EndsCode(value[n]))
			++n;
		// A cut code could name another language: one that does not fit names none.
		if (n < outSize)
		{
			std::memcpy(out, value, n);
			out[n] = '\0';
		}
		return;
	}
}
