// An ASCII text in the forms the engine's XML reader takes: after a byte order mark,
// one byte a character (UTF-8), or two or four in either byte order.
#ifndef CORTEX_TESTS_SUPPORT_XMLTEXTFORMS_H
#define CORTEX_TESTS_SUPPORT_XMLTEXTFORMS_H

#include <string>

inline std::string XmlTextForm(const std::string& text, int width, bool bigEndian)
{
	std::string out;
	auto put = [&](unsigned value) {
		for (int i = 0; i < width; ++i)
			out += (char)((value >> (8 * (bigEndian ? width - 1 - i : i))) & 0xFF);
	};
	if (width == 1)
		out = "\xEF\xBB\xBF";
	else
		put(0xFEFF);
	for (char c : text)
		put((unsigned char)c);
	return out;
}

#endif
